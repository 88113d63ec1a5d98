#include "app/CheckResultsModel.h"

#include "app/QtText.h"
#include "base/ShownText.h"
#include "base/TreeAttribute.h"
#include "text/StringTable.h"

namespace {

constexpr std::array<int, CheckResultsModel::kColumnCount> kColumnTitles = {
    kCheckLineColumn, kCheckAttributeColumn, kCheckFieldTextColumn, kCheckMessageColumn};

// Attributes sort in the form's order and, within one, by line: the line fills the low bits.
constexpr int kLineBits = 40;

}  // namespace

CheckResultsModel::CheckResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

void CheckResultsModel::SetLines(std::vector<FailingLine> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

std::array<std::string, CheckResultsModel::kColumnCount> CheckResultsModel::Cells(int row) const {
    const FailingLine& line = lines_[row];
    return {std::to_string(line.lineNumber), std::string(kAttributes[line.attribute].errorName),
            ShownText(line.fieldText), FailingLineMessage(line)};
}

std::array<std::string, CheckResultsModel::kColumnCount> CheckResultsModel::Titles() {
    std::array<std::string, kColumnCount> titles;
    for (int column = 0; column < kColumnCount; ++column) titles[column] = LoadResourceString(kColumnTitles[column]);
    return titles;
}

int CheckResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int CheckResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant CheckResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount) return QVariant();
    const FailingLine& line = lines_[index.row()];
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            if (column == LineColumn) return QVariant::fromValue(static_cast<qlonglong>(line.lineNumber));
            return TextToQString(Cells(index.row())[column]);
        case Qt::TextAlignmentRole:
            return column == LineColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        case SortRole:
            if (column == LineColumn) return QVariant::fromValue(static_cast<qlonglong>(line.lineNumber));
            if (column == AttributeColumn) {
                return QVariant::fromValue((static_cast<qlonglong>(line.attribute) << kLineBits) + line.lineNumber);
            }
            return TextToQString(Cells(index.row())[column]);
        default: return QVariant();
    }
}

QVariant CheckResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return TextToQString(Titles()[section]);
}
