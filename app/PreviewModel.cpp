/*
 * Turns one MappingPreview into table cells, titles, colours and tips. Update and ShowLine replace
 * the preview together with the request built from the same form, so that the positions in the
 * titles match the texts in the rows. The columns are not fixed: they follow the preview's list of
 * attributes, and data and headerData both find their attribute through AttributeOfColumn.
 * Attributes are handled as slot numbers, which index fieldTexts, kAttributes and the request's
 * position arrays.
 */
#include "app/PreviewModel.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QStyle>

#include "app/QtText.h"
#include "app/ResourceText.h"
#include "engine/ProcessCommand.h"
#include "resources/MainFormTemplate.h"

namespace {

// How a failing line stands out: its row tinted, the failing attribute's cell more strongly, and
// its message in dark red.
const QColor kFailingLineBackground(255, 228, 228);
const QColor kFailingCellBackground(255, 170, 170);
const QColor kFailingMessageText(160, 0, 0);

QFont RecordFont(bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(bold);
    return font;
}

}  // namespace

PreviewModel::PreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void PreviewModel::Update(const FormSettings& form, const CodeDefinitions& definitions, int lineLimit) {
    // The columns can change along with the rows, so the whole model is reset; views then drop
    // their indexes and selection and read everything anew.
    beginResetModel();
    preview_ = PreviewMapping(form, definitions, lineLimit);
    request_ = BuildConversionRequest(form);
    endResetModel();
}

void PreviewModel::ShowLine(const FormSettings& form, const CodeDefinitions& definitions, long lineNumber) {
    beginResetModel();
    preview_ = PreviewLineAt(form, definitions, lineNumber);
    request_ = BuildConversionRequest(form);
    endResetModel();
}

void PreviewModel::Clear() {
    beginResetModel();
    // request_ can stay as it was, since without attributes no column title reads it.
    preview_ = MappingPreview{};
    endResetModel();
}

int PreviewModel::recordColumn() const { return static_cast<int>(preview_.attributes.size()) + 1; }

int PreviewModel::AttributeOfColumn(int column) const {
    // With three attributes the record column is 4, so columns 1 to 3 give entries 0 to 2 of the
    // list, and columns 0 and 4 give -1.
    if (column <= kLineColumn || column >= recordColumn()) return -1;
    return preview_.attributes[column - 1];
}

int PreviewModel::ColumnOfAttribute(TreeAttribute attribute) const {
    for (size_t at = 0; at < preview_.attributes.size(); ++at) {
        if (preview_.attributes[at] == Slot(attribute)) return static_cast<int>(at) + 1;
    }
    return -1;
}

QString PreviewModel::RecordRuler() {
    QString tens;
    QString units;
    for (int column = 1; column <= kTreeRecordWidth; ++column) {
        // Column 23 adds a blank over "3", column 40 adds "4" over "0"; the last % 10 keeps the
        // tens to one character, so column 100 shows "0" over "0".
        tens += column % 10 == 0 ? QChar(u'0' + column / 10 % 10) : QChar(u' ');
        units += QChar(u'0' + column % 10);
    }
    return tens + QLatin1Char('\n') + units;
}

int PreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(preview_.rows.size());
}

int PreviewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : recordColumn() + 1; }

QVariant PreviewModel::CellText(const PreviewRow& row, int column) const {
    if (column == kLineColumn) return QVariant::fromValue(static_cast<qlonglong>(row.lineNumber));
    if (column == recordColumn()) return TextToQString(row.failed ? row.message : row.record);
    // fieldTexts is indexed by the attribute's slot, not by its place among the columns shown.
    return TextToQString(row.fieldTexts[AttributeOfColumn(column)]);
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return QVariant();
    const PreviewRow& row = preview_.rows[index.row()];
    const int column = index.column();
    // The row's flag is tested first, so that failedAttribute counts only for a line that fails.
    const bool failingCell = row.failed && AttributeOfColumn(column) == row.failedAttribute;
    switch (role) {
        case Qt::DisplayRole: return CellText(row, column);
        case LineFailsRole: return row.failed;
        case AttributeFailsRole: return failingCell;
        case Qt::FontRole:
            // The record has the same fixed-width font as its title, so that its characters can
            // line up with the ruler's digits.
            if (column == recordColumn()) return RecordFont(row.failed);
            if (failingCell) {
                QFont font;
                font.setBold(true);
                return font;
            }
            break;
        case Qt::BackgroundRole:
            // The cell is tested before the row, because a failing cell lies in a failing row and
            // would otherwise get the paler tint.
            if (failingCell) return QBrush(kFailingCellBackground);
            if (row.failed) return QBrush(kFailingLineBackground);
            break;
        case Qt::ForegroundRole:
            if (row.failed && (column == recordColumn() || failingCell)) return QBrush(kFailingMessageText);
            break;
        case Qt::DecorationRole:
            if (row.failed && column == kLineColumn)
                return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
            break;
        case Qt::ToolTipRole:
            if (row.failed) {
                // Both texts go in with one call, so that a "%1" or "%2" within the message is not
                // taken for a place to fill.
                return ResourceText(kPreviewFailingLineTip)
                    .arg(TextToQString(row.message), TextToQString(row.fieldTexts[row.failedAttribute]));
            }
            break;
        case Qt::TextAlignmentRole:
            return column == kLineColumn ? int(Qt::AlignRight | Qt::AlignVCenter)
                                         : int(Qt::AlignLeft | Qt::AlignVCenter);
        default: break;
    }
    return QVariant();
}

QString PreviewModel::AttributeTitle(int slot) const {
    QString title = TextToQString(kAttributes[slot].previewTitle);
    // The second title line depends on the format: a field number for delimited input, begin and
    // end columns for column input, and none for another value.
    if (request_.inputFormat == Delimited) {
        title += QLatin1Char('\n') + ResourceText(kPreviewFieldPosition).arg(request_.fieldNumber[slot]);
    } else if (request_.inputFormat == ColumnFormatted) {
        title += QLatin1Char('\n') +
                 ResourceText(kPreviewColumnsPosition).arg(request_.beginColumn[slot]).arg(request_.endColumn[slot]);
    }
    return title;
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // This is -1 for the line and record columns, so those two must be dealt with before slot is
    // used as an index.
    const int slot = AttributeOfColumn(section);
    switch (role) {
        case Qt::DisplayRole:
            if (section == kLineColumn) return ResourceText(kPreviewLineColumn);
            if (section == recordColumn()) return RecordRuler();
            return AttributeTitle(slot);
        case Qt::FontRole:
            if (section == recordColumn()) return RecordFont(false);
            break;
        case Qt::ToolTipRole:
            if (section == recordColumn()) return ResourceText(kPreviewRecordTip);
            if (slot >= 0) return TextToQString(kAttributes[slot].formLabel);
            break;
        case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignVCenter);
        default: break;
    }
    return QVariant();
}
