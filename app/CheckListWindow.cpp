#include "app/CheckListWindow.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "app/CheckListFile.h"
#include "app/CheckResultsModel.h"
#include "app/DialogBuilder.h"
#include "app/ListTable.h"
#include "app/Platform.h"
#include "app/PreviewModel.h"
#include "app/QtText.h"
#include "app/ResourceText.h"
#include "app/RulerHeader.h"
#include "base/TreeAttribute.h"
#include "resources/HelpTopics.h"
#include "resources/ResourceIds.h"

namespace {

// "By attribute: dbh: 12, height: 3", in the form's order of the attributes, of the lines listed.
QString AttributeCounts(const CheckReport& report) {
    std::array<long, kAttributeCount> counts{};
    for (const FailingLine& line : report.listed) ++counts[line.attribute];
    QStringList entries;
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        if (counts[slot] == 0) continue;
        entries << ResourceText(kCheckAttributeCount).arg(TextToQString(kAttributes[slot].errorName), CountText(counts[slot]));
    }
    const QString list = entries.join(QStringLiteral(", "));
    const long listed = static_cast<long>(report.listed.size());
    if (listed == report.failingLines) return ResourceText(kCheckAttributeCounts).arg(list);
    return ResourceText(kCheckListedAttributeCounts).arg(CountText(listed), list);
}

}  // namespace

CheckListWindow::CheckListWindow(Platform* platform, QWidget* parent)
    : QWidget(parent, Qt::Window),
      platform_(platform),
      model_(new CheckResultsModel(this)),
      sorted_(new QSortFilterProxyModel(this)),
      counts_(new QLabel(this)),
      list_(new QTableView(this)),
      lineLabel_(new QLabel(this)),
      lineModel_(new PreviewModel(this)),
      lineTable_(new QTableView(this)),
      copyButton_(new QPushButton(ResourceText(kCheckCopyButton), this)),
      saveButton_(new QPushButton(ResourceText(kCheckSaveListButton), this)) {
    setWindowTitle(ResourceText(kCheckListTitle));
    setAttribute(Qt::WA_QuitOnClose, false);
    setProperty(kWindowIdProperty, kCheckListWindow);  // for the help topics of it and its controls

    counts_->setWordWrap(true);
    counts_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(CheckResultsModel::SortRole);
    list_->setModel(sorted_);
    ShowAsList(list_);
    list_->setSortingEnabled(true);
    list_->sortByColumn(CheckResultsModel::LineColumn, Qt::AscendingOrder);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setProperty(kControlIdProperty, kCheckListTable);

    lineTable_->setHorizontalHeader(new RulerHeader(lineTable_));
    lineTable_->setModel(lineModel_);
    ShowAsList(lineTable_);
    lineTable_->setProperty(kControlIdProperty, kCheckLineTable);
    copyButton_->setProperty(kControlIdProperty, kCheckListCopy);
    saveButton_->setProperty(kControlIdProperty, kCheckListSave);

    auto* closeButton = new QPushButton(ResourceText(kCheckCloseButton), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton_);
    buttons->addWidget(saveButton_);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    // Tab goes down the window and along its buttons, as they stand.
    QWidget::setTabOrder(list_, lineTable_);
    QWidget::setTabOrder(lineTable_, copyButton_);
    QWidget::setTabOrder(copyButton_, saveButton_);
    QWidget::setTabOrder(saveButton_, closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(counts_);
    layout->addWidget(list_, 1);
    layout->addWidget(lineLabel_);
    layout->addWidget(lineTable_);
    layout->addLayout(buttons);

    connect(copyButton_, &QPushButton::clicked, this, &CheckListWindow::CopySelection);
    connect(saveButton_, &QPushButton::clicked, this, &CheckListWindow::SaveList);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CheckListWindow::ShowSelectedLine);
    list_->installEventFilter(this);  // Ctrl+C copies whole rows, not the item view's one cell
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);
}

CheckListWindow::~CheckListWindow() = default;

bool CheckListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        if (event->type() == QEvent::KeyPress) CopySelection();
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CheckListWindow::ShowReport(const CheckReport& report, const FormSettings& form,
                                 const CodeDefinitions& definitions) {
    form_ = form;
    definitions_ = definitions;
    model_->SetLines(report.listed);
    const QString file = QFileInfo(PathToQString(form.inputFileName)).fileName();
    // One substitution for both, so that a "%" in the file's name stays as it is.
    QStringList counts = {ResourceText(kCheckListOf).arg(file, TextToQString(CheckSummaryText(report, LocaleCount)))};
    const long notListed = report.failingLines - static_cast<long>(report.listed.size());
    if (!report.listed.empty()) counts << AttributeCounts(report);
    if (notListed > 0) counts << ResourceText(kCheckPastLimit).arg(CountText(notListed));
    counts_->setText(counts.join(QLatin1Char('\n')));
    list_->resizeColumnsToContents();
    if (sorted_->rowCount() > 0) {
        list_->setCurrentIndex(sorted_->index(0, 0));
    } else {
        ShowSelectedLine();
    }
    if (!isVisible()) resize(QSize(900, 560).boundedTo(screen()->availableSize() * 9 / 10));
    show();
    raise();
    activateWindow();
}

void CheckListWindow::ShowSelectedLine() {
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid()) {
        lineLabel_->clear();
        lineModel_->Clear();
        return;
    }
    const long line = model_->lines()[sorted_->mapToSource(current).row()].lineNumber;
    lineModel_->ShowLine(form_, definitions_, line);
    const MappingPreview& preview = lineModel_->preview();
    if (!preview.problem.empty()) {
        lineLabel_->setText(TextToQString(preview.problem));
    } else {
        lineLabel_->setText(ResourceText(preview.rows.empty() ? kCheckLineGone : kCheckLineShown).arg(line));
    }
    lineTable_->resizeColumnsToContents();
    lineTable_->resizeRowsToContents();
    if (!preview.rows.empty() && preview.rows[0].failed) {
        // The failing attribute's cell in view, however many columns stand before it.
        const int column = lineModel_->ColumnOfAttribute(static_cast<TreeAttribute>(preview.rows[0].failedAttribute));
        if (column >= 0) lineTable_->scrollTo(lineModel_->index(0, column));
    }
    const int rowHeight = lineModel_->rowCount() > 0 ? lineTable_->rowHeight(0) : lineTable_->verticalHeader()->defaultSectionSize();
    lineTable_->setFixedHeight(lineTable_->horizontalHeader()->sizeHint().height() + rowHeight +
                               lineTable_->horizontalScrollBar()->sizeHint().height() + 2 * lineTable_->frameWidth());
}

std::vector<CheckListRow> CheckListWindow::RowsInOrder(bool selectedOnly) const {
    std::vector<int> rows;
    if (selectedOnly) {
        for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
    } else {
        for (int row = 0; row < sorted_->rowCount(); ++row) rows.push_back(row);
    }
    std::vector<CheckListRow> cells;
    for (int row : rows) cells.push_back(model_->Cells(sorted_->mapToSource(sorted_->index(row, 0)).row()));
    return cells;
}

void CheckListWindow::CopySelection() {
    const std::vector<CheckListRow> rows = RowsInOrder(true);
    if (rows.empty()) return;
    QGuiApplication::clipboard()->setText(TextToQString(CheckListTabText(rows)));
}

void CheckListWindow::SaveList() {
    const std::optional<QString> path = platform_->GetSaveFileName(this, FileDialogFromResource(kCheckListFileDialog));
    if (!path) return;
    std::vector<CheckListRow> rows = RowsInOrder(false);
    rows.insert(rows.begin(), CheckResultsModel::Titles());
    const SaveResult saved = SaveCheckListFile(PathFromQString(*path), CheckListCsv(rows));
    if (!saved.ok) {
        platform_->ShowMessage(this, {.text = ResourceText(kCheckListNotSaved),
                                      .informativeText = PathToQString(saved.error),
                                      .title = ResourceText(kErrorTitle),
                                      .icon = MessageIcon::Exclamation,
                                      .helpTopic = TextToQString(kCheckTopic)});
    }
}
