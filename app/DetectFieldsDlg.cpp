/*
 * Lays out a dialog by hand, without a template, and fills it with a proposed match of input
 * columns to attributes. The constructor builds the fixed parts and wires the buttons to accept
 * and reject; ShowProposal then fills the list and the status lines, decides whether Apply is
 * enabled and sizes the dialog to the result. The sizing comes last because it measures the filled
 * list. Window and control ids are set as properties, as DialogBuilder does, so the help lookup
 * works here too.
 */
#include "app/DetectFieldsDlg.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/ContextHelp.h"
#include "app/DialogBuilder.h"
#include "app/Platform.h"
#include "app/QtText.h"
#include "app/ResourceText.h"
#include "mapping/HeaderMapping.h"
#include "resources/HelpTopics.h"
#include "resources/MainFormTemplate.h"
#include "resources/ResourceIds.h"

namespace {

// The values are the positions in the list from left to right. The header labels in the
// constructor are given in this same order, so a column added or moved here must be moved there as
// well.
enum Column { FieldColumn, NameColumn, AttributeColumn, UnitsColumn, NoteColumn, ColumnCount };

}  // namespace

CDetectFieldsDlg::CDetectFieldsDlg(Platform* platform, QWidget* parent)
    : QDialog(parent),
      platform_(platform),
      status_(new QLabel(this)),
      list_(new QTreeWidget(this)),
      applyButton_(new QPushButton(ResourceText(kDetectApplyButton), this)) {
    setWindowTitle(ResourceText(kDetectTitle));
    setProperty(kWindowIdProperty, kDetectFieldsDialog);  // for the help topics of it and its controls
    setSizeGripEnabled(true);

    status_->setWordWrap(true);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setColumnCount(ColumnCount);
    list_->setHeaderLabels({ResourceText(kDetectFieldColumn), ResourceText(kDetectNameColumn),
                            ResourceText(kDetectAttributeColumn), ResourceText(kDetectUnitsColumn),
                            ResourceText(kDetectNoteColumn)});
    auto* hint = new QLabel(ResourceText(kDetectApplyHint), this);
    hint->setWordWrap(true);

    auto* cancelButton = new QPushButton(ResourceText(kDetectCancelButton), this);
    // The buttons carry the usual OK and Cancel ids, so a lookup by id finds them as it does in a
    // dialog built from a template.
    applyButton_->setProperty(kControlIdProperty, kOkButton);
    cancelButton->setProperty(kControlIdProperty, kCancelButton);
    applyButton_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(applyButton_);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(list_, 1);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    connect(applyButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // This action asks for the topic of the window as a whole, whichever control has the focus.
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this,
            [this] { platform_->ShowHelp(this, HelpTopicFor(kDetectFieldsDialog, kWholeWindow)); });
    addAction(help);
}

void CDetectFieldsDlg::ShowProposal(const HeaderMapping& mapping, const FormSettings& proposed,
                                    const QString& fileName) {
    // Lines of an earlier proposal are dropped, so the method can be called again on the same
    // dialog.
    list_->clear();
    for (const ColumnProposal& column : mapping.columns) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(FieldColumn, QString::number(column.fieldNumber));
        item->setTextAlignment(FieldColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(NameColumn, TextToQString(column.name));
        // A negative attribute marks a column that gives none. It must not index kAttributes; its
        // line gets the greyed text instead and its units stay empty.
        if (column.attribute >= 0) {
            item->setText(AttributeColumn, TextToQString(kAttributes[column.attribute].formLabel));
            item->setText(UnitsColumn, TextToQString(UnitsText(column, proposed)));
        } else {
            item->setText(AttributeColumn, ResourceText(kLeftAloneText));
            item->setForeground(AttributeColumn, palette().brush(QPalette::Disabled, QPalette::Text));
        }
        item->setText(NoteColumn, TextToQString(column.note));
    }
    // Done once all lines are in, since the widths come from their contents; the header length
    // measured below depends on it.
    for (int column = 0; column < ColumnCount; ++column) list_->resizeColumnToContents(column);

    QStringList lines;
    lines << ResourceText(kDetectHeaderOf).arg(fileName, TextToQString(MappedCountText(mapping)));
    const std::string missing = MissingRequiredText(mapping);
    if (!missing.empty()) lines << TextToQString(missing);
    if (!mapping.notice.empty()) lines << TextToQString(mapping.notice);
    status_->setText(lines.join(QLatin1Char('\n')));
    applyButton_->setEnabled(mapping.MappedCount() > 0);

    // The list wide enough for every column and high enough for every line, within the screen.
    ensurePolished();
    const int frame = list_->frameWidth() * 2;
    // Room for a vertical scroll bar is kept in the width so that it would not cover the last
    // column. The height is the header, the lines and the frame: 12 columns at 20 pixels a line
    // need 240 pixels besides the other two. The first line can stand for all because the row
    // heights are uniform.
    const QSize listSize(list_->header()->length() + frame + list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                         list_->header()->sizeHint().height() +
                             list_->sizeHintForRow(0) * static_cast<int>(mapping.columns.size()) + frame);
    // The dialog grows by what the list needs beyond its own size hint and never shrinks below its
    // hint. A list needing 700 by 180 with a hint of 256 by 192 adds 444 to the width and nothing
    // to the height.
    QSize wanted = sizeHint() + (listSize - list_->sizeHint()).expandedTo(QSize(0, 0));
    // Nine tenths of the free screen area is the limit, so 1920 by 1040 allows 1728 by 936.
    // Without a screen the size stays as computed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(screen->availableSize() * 9 / 10);
    resize(wanted);
}
