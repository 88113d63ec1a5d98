/*
 * Builds and drives the window that lists what a whole-file check found. ShowReport keeps the form
 * and definitions of the check, fills the model, resets the filter and selects a row; a change of
 * the current row then leads to ShowSelectedLine, which reads that one line again with the kept
 * form and definitions. Row numbers here are those of the sorted and filtered view, so the line
 * display, Copy and Save List reach their results through CheckResultsView::ResultAt and follow
 * the order on the screen.
 */
#include "app/CheckListWindow.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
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

// How the counts over the list name the results of a level.
struct LevelCountTexts {
    CheckLevel level;
    int byAttribute;        // every one is listed: %1 the attribute entries
    int listedByAttribute;  // %L1 are listed, %2 the attribute entries
    int pastLimit;          // %L1 are not listed
};
// The two sets differ in their level and text ids alone, so AttributeCounts serves both levels
// with the same code.
constexpr LevelCountTexts kErrorCounts = {CheckLevel::Error, kCheckAttributeCounts, kCheckListedAttributeCounts,
                                          kCheckPastLimit};
constexpr LevelCountTexts kWarningCounts = {CheckLevel::Warning, kCheckWarningAttributeCounts,
                                            kCheckListedWarningAttributeCounts, kCheckWarningsPastLimit};

// "Errors by attribute: dbh: 12, height: 3", in the form's order of the attributes (a line's own
// warnings first), of the results of one level listed, of `found` in all, and how many are not
// listed; nothing when none is found.
QStringList AttributeCounts(const std::vector<CheckResultsModel::Result>& results, const LevelCountTexts& texts,
                            long found) {
    // Indexed by attributeOrder(): slot 0 takes a line's own warnings and slot attribute + 1 the
    // rest, which is why there is one slot more than there are attributes.
    std::array<long, kAttributeCount + 1> counts{};
    std::array<QString, kAttributeCount + 1> names;
    long listed = 0;
    for (const CheckResultsModel::Result& result : results) {
        if (result.level != texts.level) continue;
        ++listed;
        ++counts[result.attributeOrder()];
        // Taken from the row's own cell, so that the counts name an attribute as the list does.
        names[result.attributeOrder()] = TextToQString(result.cells[CheckResultsModel::AttributeColumn]);
    }
    QStringList lines;
    if (listed > 0) {
        QStringList entries;
        // Going through the slots and not the results gives the form's order, whatever order the
        // results came in.
        for (size_t order = 0; order < counts.size(); ++order) {
            if (counts[order] > 0)
                entries << ResourceText(kCheckAttributeCount).arg(names[order], CountText(counts[order]));
        }
        // With 3 results listed of 10 found, the line uses listedByAttribute with 3, and the next
        // line reports the 7 left over. With all 10 listed, byAttribute is used and no second line
        // follows.
        const QString list = entries.join(QStringLiteral(", "));
        lines << (listed == found ? ResourceText(texts.byAttribute).arg(list)
                                  : ResourceText(texts.listedByAttribute).arg(CountText(listed), list));
    }
    // Stands outside the test above, so that results that were found but not listed at all are
    // still reported.
    if (found > listed) lines << ResourceText(texts.pastLimit).arg(CountText(found - listed));
    return lines;
}

}  // namespace

// sorted_ is built from model_, so model_ has to stay declared before it in the class: members are
// initialised in the order of their declaration. The widgets and models are children of the window
// and go with it; platform_ is not deleted here.
CheckListWindow::CheckListWindow(Platform* platform, QWidget* parent)
    : QWidget(parent, Qt::Window),
      platform_(platform),
      model_(new CheckResultsModel(this)),
      sorted_(new CheckResultsView(model_, this)),
      counts_(new QLabel(this)),
      levelFilter_(new QComboBox(this)),
      list_(new QTableView(this)),
      lineLabel_(new QLabel(this)),
      lineModel_(new PreviewModel(this)),
      lineTable_(new QTableView(this)),
      copyButton_(new QPushButton(ResourceText(kCheckCopyButton), this)),
      saveButton_(new QPushButton(ResourceText(kCheckSaveListButton), this)) {
    setWindowTitle(ResourceText(kCheckListTitle));
    // Qt leaves a window without this attribute out when it decides whether the last window has
    // closed, so an open list does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setProperty(kWindowIdProperty, kCheckListWindow);  // for the help topics of it and its controls

    counts_->setWordWrap(true);
    counts_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // In the order of CheckResultsView::Shown.
    levelFilter_->addItems(
        {ResourceText(kCheckShowAll), ResourceText(kCheckShowErrors), ResourceText(kCheckShowWarnings)});
    levelFilter_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    levelFilter_->setProperty(kControlIdProperty, kCheckListFilter);
    auto* filterLabel = new QLabel(ResourceText(kCheckShowLabel), this);
    filterLabel->setBuddy(levelFilter_);
    auto* filter = new QHBoxLayout;
    filter->addWidget(filterLabel);
    filter->addWidget(levelFilter_);
    filter->addStretch();
    list_->setModel(sorted_);
    ShowAsList(list_);
    list_->setSortingEnabled(true);
    // The list starts in line order. ShowReport does not sort again, so a column the user picks in
    // the header stays in force for later checks.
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
    QWidget::setTabOrder(levelFilter_, list_);
    QWidget::setTabOrder(list_, lineTable_);
    QWidget::setTabOrder(lineTable_, copyButton_);
    QWidget::setTabOrder(copyButton_, saveButton_);
    QWidget::setTabOrder(saveButton_, closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(counts_);
    layout->addLayout(filter);
    layout->addWidget(list_, 1);
    layout->addWidget(lineLabel_);
    layout->addWidget(lineTable_);
    layout->addLayout(buttons);

    connect(copyButton_, &QPushButton::clicked, this, &CheckListWindow::CopySelection);
    connect(saveButton_, &QPushButton::clicked, this, &CheckListWindow::SaveList);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(levelFilter_, &QComboBox::currentIndexChanged, this, &CheckListWindow::ShowLevels);
    // setModel gives a table a new selection model, so this connection has to come after the list
    // has got its model.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CheckListWindow::ShowSelectedLine);
    list_->installEventFilter(this);  // Ctrl+C copies whole rows, not the item view's one cell
    // A plain QWidget does not close on Escape by itself, as a QDialog does.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);
}

CheckListWindow::~CheckListWindow() = default;

// Qt sends ShortcutOverride ahead of the key press; accepting it makes the keys arrive as a press
// instead of firing a shortcut that uses them too. The copy is made at the press alone, so that
// one stroke copies once. The type is tested before the cast because both of these types come as a
// QKeyEvent, which other events do not.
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
    // Kept before a row is selected, since SelectFirstRow leads straight to ShowSelectedLine,
    // which reads the line with these two.
    form_ = form;
    definitions_ = definitions;
    model_->SetResults(report);
    const QString file = QFileInfo(PathToQString(form.inputFileName)).fileName();
    // One substitution for both, so that a "%" in the file's name stays as it is.
    QStringList counts = {ResourceText(kCheckListOf).arg(file, TextToQString(CheckSummaryText(report, LocaleCount)))};
    // The totals come from the report and the counts by attribute from the rows listed, so the two
    // can differ when the check listed fewer than it found.
    counts << AttributeCounts(model_->results(), kErrorCounts, report.failingLines);
    counts << AttributeCounts(model_->results(), kWarningCounts, report.questionable.warnings);
    counts_->setText(counts.join(QLatin1Char('\n')));
    // Each check lists all it found, whatever the list showed before.
    const QSignalBlocker quiet(levelFilter_);
    // The blocker keeps this change from reaching ShowLevels, which would select a row too early;
    // the view is therefore told directly on the next line.
    levelFilter_->setCurrentIndex(CheckResultsView::AllResults);
    sorted_->Show(CheckResultsView::AllResults);
    list_->resizeColumnsToContents();
    // The reset in SetResults left the list without a current index, so choosing row 0 counts as a
    // change and shows its line, even if row 0 was current before the check.
    SelectFirstRow();
    if (!isVisible()) {
        // Sized when hidden, so that a check leaves a window already on the screen at the size the
        // user gave it. With 1280 by 720 available the limit is 1152 by 648 and the window gets
        // its full 900 by 560; with 800 by 600 it is cut to 720 by 540.
        resize(QSize(900, 560).boundedTo(screen()->availableSize() * 9 / 10));
        list_->setFocus();
    }
    show();
    raise();
    activateWindow();
}

void CheckListWindow::ShowLevels(int shown) {
    sorted_->Show(static_cast<CheckResultsView::Shown>(shown));
    // The selected row stays selected when it is still shown; else the first row is.
    const QModelIndex current = list_->currentIndex();
    // When the filter takes the current row away, Qt moves the current index to a neighbouring row
    // without selecting it. A valid index is therefore not enough to tell that the user's row is
    // still shown; it has to be selected as well.
    if (current.isValid() && list_->selectionModel()->isRowSelected(current.row())) {
        list_->scrollTo(current);
    } else {
        SelectFirstRow();
    }
}

// An empty list has no index to set and so no change of row to react to; ShowSelectedLine is then
// called directly to clear the line shown before.
void CheckListWindow::SelectFirstRow() {
    if (sorted_->rowCount() > 0) {
        list_->setCurrentIndex(sorted_->index(0, 0));
    } else {
        ShowSelectedLine();
    }
}

// Goes by the current row, not by the selection: with several rows selected, the line shown is
// that of the row the user moved to last.
void CheckListWindow::ShowSelectedLine() {
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid()) {
        lineLabel_->clear();
        lineModel_->Clear();
        return;
    }
    // Refers to an entry of the model's own vector, which holds until the next SetResults.
    const CheckResultsModel::Result& result = sorted_->ResultAt(current.row());
    const long line = result.lineNumber;
    lineModel_->ShowLine(form_, definitions_, line);
    const MappingPreview& preview = lineModel_->preview();
    if (!preview.problem.empty()) {
        lineLabel_->setText(TextToQString(preview.problem));
    } else {
        // A reading that gives neither a problem nor a row gets a text of its own, still with the
        // line number.
        lineLabel_->setText(ResourceText(preview.rows.empty() ? kCheckLineGone : kCheckLineShown).arg(line));
    }
    lineTable_->resizeColumnsToContents();
    lineTable_->resizeRowsToContents();
    if (!preview.rows.empty()) {
        // The cell of the attribute that fails, or of the questionable one, in view, however many
        // columns stand before it.
        const int attribute = preview.rows[0].failed ? preview.rows[0].failedAttribute : result.attribute;
        // A line that fails at this reading goes by the attribute it fails on now, even if the
        // list names another; one that converts goes by the attribute of the listed result. A
        // negative column means there is nothing to scroll to.
        const int column = lineModel_->ColumnOfAttribute(static_cast<TreeAttribute>(attribute));
        if (column >= 0) lineTable_->scrollTo(lineModel_->index(0, column));
    }
    // Measured after resizeRowsToContents, so that it is the final height. Without a row the
    // default height stands in, which keeps room for one.
    const int rowHeight =
        lineModel_->rowCount() > 0 ? lineTable_->rowHeight(0) : lineTable_->verticalHeader()->defaultSectionSize();
    // Exactly one row high, with room for the horizontal scroll bar whether it shows or not, so
    // that the bar does not cover the row. A header of 24, a row of 30, a bar of 16 and a frame of
    // 1 give 24 + 30 + 16 + 2 = 72.
    lineTable_->setFixedHeight(lineTable_->horizontalHeader()->sizeHint().height() + rowHeight +
                               lineTable_->horizontalScrollBar()->sizeHint().height() + 2 * lineTable_->frameWidth());
}

std::vector<CheckListRow> CheckListWindow::RowsInOrder(bool selectedOnly) const {
    std::vector<int> rows;
    if (selectedOnly) {
        for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows.push_back(index.row());
        // The selection model need not give the rows in list order: row 5 picked before row 2 may
        // come first. Sorting by row number puts them as they stand on the screen.
        std::sort(rows.begin(), rows.end());
    } else {
        for (int row = 0; row < sorted_->rowCount(); ++row) rows.push_back(row);
    }
    std::vector<CheckListRow> cells;
    for (int row : rows) cells.push_back(sorted_->ResultAt(row).cells);
    return cells;
}

void CheckListWindow::CopySelection() {
    const std::vector<CheckListRow> rows = RowsInOrder(true);
    // With nothing selected the clipboard keeps what it holds.
    if (rows.empty()) return;
    QGuiApplication::clipboard()->setText(TextToQString(CheckListTabText(rows)));
}

void CheckListWindow::SaveList() {
    const std::optional<QString> path = platform_->GetSaveFileName(this, FileDialogFromResource(kCheckListFileDialog));
    if (!path) return;
    // Taken from the view, so the filter applies: while the list shows errors, no warnings are
    // written.
    std::vector<CheckListRow> rows = RowsInOrder(false);
    // Put in as an ordinary row, so that the titles are separated and quoted like the rest.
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
