/*
 * Shows the mapping preview with a status text above it, and remembers the window's size and
 * position between runs. Refresh fills the model, fits the columns and writes the status;
 * ShowRaised places the window once, from the stored geometry or else from TableFit, which
 * measures those fitted columns. A first fit made without lines is noted in fittedWithoutLines_,
 * and the next Refresh that brings lines enlarges the window. The buttons and F5 only emit
 * signals, so the rows change when Refresh is called in answer.
 */
#include "app/PreviewWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QVBoxLayout>

#include "app/DialogBuilder.h"
#include "app/ListTable.h"
#include "app/PreviewModel.h"
#include "app/QtText.h"
#include "app/ResourceText.h"
#include "app/RulerHeader.h"
#include "resources/ResourceIds.h"
#include "settings/FormSettings.h"

namespace {

// Where the user profile keeps the window's last size and position.
constexpr char kGeometryKey[] = "PreviewWindow/geometry";

QString FileNameOf(const FormSettings& form) { return QFileInfo(PathToQString(form.inputFileName)).fileName(); }

}  // namespace

PreviewWindow::PreviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(new PreviewModel(this)),
      status_(new QLabel(this)),
      table_(new QTableView(this)),
      refreshButton_(new QPushButton(ResourceText(kPreviewRefreshButton), this)),
      checkButton_(new QPushButton(ResourceText(kCheckWholeFileButton), this)) {
    setWindowTitle(ResourceText(kPreviewTitle));
    setAttribute(Qt::WA_QuitOnClose, false);
    setProperty(kWindowIdProperty, kPreviewWindow);  // for the help topics of it and its controls

    status_->setTextFormat(Qt::RichText);
    status_->setWordWrap(true);
    // The header is replaced before ShowAsList and the stretch setting, as both act on the header
    // the table has at that moment.
    table_->setHorizontalHeader(new RulerHeader(table_));
    table_->setModel(model_);
    ShowAsList(table_);
    table_->horizontalHeader()->setStretchLastSection(false);

    auto* closeButton = new QPushButton(ResourceText(kPreviewCloseButton), this);
    auto* buttons = new QHBoxLayout;
    checkButton_->setProperty(kControlIdProperty, kPreviewCheckWholeFile);
    buttons->addWidget(checkButton_);
    buttons->addStretch();
    buttons->addWidget(refreshButton_);
    buttons->addWidget(closeButton);
    // Tab goes from the table along the buttons, as they stand.
    QWidget::setTabOrder(table_, checkButton_);
    QWidget::setTabOrder(checkButton_, refreshButton_);
    QWidget::setTabOrder(refreshButton_, closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    connect(refreshButton_, &QPushButton::clicked, this, &PreviewWindow::refreshRequested);
    connect(checkButton_, &QPushButton::clicked, this, &PreviewWindow::checkRequested);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto shortcut = [this](QKeySequence keys, auto handler) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    shortcut(QKeySequence(Qt::Key_F5), [this] { emit refreshRequested(); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });
}

PreviewWindow::~PreviewWindow() {
    // hideEvent cannot do this here: by the time QWidget's destructor hides the window, this
    // class's override is no longer called.
    if (isVisible()) SaveGeometry();  // the program ends with the preview open
}

void PreviewWindow::Refresh(const FormSettings& form, const CodeDefinitions& definitions) {
    model_->Update(form, definitions);
    // The widths must be set before TableFit runs, since it takes the table's width from the
    // header's total length.
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();  // one line high
    const MappingPreview& preview = model_->preview();
    QStringList lines;
    if (!preview.rows.empty()) {
        // One substitution for all, so that a "%" in the file's name stays as it is.
        lines << ResourceText(kPreviewLinesShown)
                     .arg(FileNameOf(form), QString::number(preview.rows.front().lineNumber),
                          QString::number(preview.rows.back().lineNumber))
                     .toHtmlEscaped();
        const PreviewRow* failing = nullptr;
        for (const PreviewRow& row : preview.rows) {
            // Only the first failing line is kept for the status, even if later rows fail too.
            if (row.failed && failing == nullptr) failing = &row;
        }
        if (failing != nullptr) {
            // The status is rich text, so the message is escaped before the tags are put around
            // it; a "<" in it then shows as a character. The colour is that of the model's failing
            // message, 160 being a0 in hexadecimal.
            lines << QStringLiteral("<b style=\"color:#a00000\">%1</b>")
                         .arg(ResourceText(kPreviewStopsAt)
                                  .arg(QString::number(failing->lineNumber), TextToQString(failing->message))
                                  .toHtmlEscaped());
        } else {
            lines << ResourceText(kPreviewAllConvert).toHtmlEscaped();
        }
    } else if (preview.problem.empty()) {
        lines << ResourceText(kPreviewNoLines).arg(FileNameOf(form)).toHtmlEscaped();
    }
    // A problem can come with rows or without them; it is added last, below whatever the rows
    // gave.
    if (!preview.problem.empty()) {
        lines
            << QStringLiteral("<b style=\"color:#a00000\">%1</b>").arg(TextToQString(preview.problem).toHtmlEscaped());
    }
    status_->setText(lines.join(QStringLiteral("<br>")));
    if (fittedWithoutLines_ && model_->rowCount() > 0) {
        fittedWithoutLines_ = false;
        // The window only grows here, each way by itself: at 700 by 400 with a fit of 900 by 380
        // it becomes 900 by 400.
        resize(size().expandedTo(TableFit()));
    }
}

void PreviewWindow::ShowRaised() {
    if (!placed_) {
        // Without a stored value the byte array is empty and restoreGeometry returns false, which
        // leads to the fitted size. Later calls skip this block, so the window keeps the size the
        // user gave it.
        if (!restoreGeometry(QSettings().value(QLatin1String(kGeometryKey)).toByteArray())) {
            resize(TableFit());
            fittedWithoutLines_ = model_->rowCount() == 0;
        }
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

void PreviewWindow::SaveGeometry() const {
    // With no rows nothing is stored, so a size fitted to an empty table does not replace a useful
    // one.
    if (model_->rowCount() > 0) QSettings().setValue(QLatin1String(kGeometryKey), saveGeometry());
}

void PreviewWindow::hideEvent(QHideEvent* event) {
    SaveGeometry();
    QWidget::hideEvent(event);
}

QSize PreviewWindow::TableFit() const {
    // Applies the style and font before the first show, so that the size hints below are the final
    // ones.
    ensurePolished();
    const int frame = table_->frameWidth() * 2;
    const int width = table_->horizontalHeader()->length() + table_->verticalScrollBar()->sizeHint().width() + frame;
    // Leaves room for a full preview even when the file has fewer lines, so that a later Refresh
    // with more rows still fits.
    const int rows = qMax(model_->rowCount(), kPreviewLines);
    const int rowHeight =
        model_->rowCount() > 0 ? table_->rowHeight(0) : table_->verticalHeader()->defaultSectionSize();
    const int height = table_->horizontalHeader()->sizeHint().height() + rowHeight * rows +
                       table_->horizontalScrollBar()->sizeHint().height() + frame;
    const QMargins margins = layout()->contentsMargins();
    // The layout stacks three items, the status, the table and the buttons, hence two spacings.
    // The status wraps, so its height is asked for at the table's width.
    QSize wanted(width + margins.left() + margins.right(),
                 height + margins.top() + margins.bottom() + status_->heightForWidth(width) +
                     refreshButton_->sizeHint().height() + layout()->spacing() * 2);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // On a screen with 1920 by 1080 available the window gets at most 1728 by 972; the table's
        // scroll bars reach the rest.
        wanted = wanted.boundedTo(screen->availableSize() * 9 / 10);
    }
    return wanted;
}
