/*
 * Turns a check's report into table rows and lets a proxy sort and filter them for the list.
 * SetResults merges the report's errors and warnings into results_ and makes the cell texts once;
 * data() then answers from these rows, with separate keys under SortRole for the proxy to compare.
 * CheckResultsView holds no results itself but looks them up in the model by source row, so the
 * model has to outlive it.
 */
#include "app/CheckResultsModel.h"

#include <algorithm>

#include "app/QtText.h"
#include "base/ShownText.h"
#include "base/TreeAttribute.h"
#include "text/StringTable.h"

namespace {

// In the order of CheckResultsModel::Column, since headerData and Titles index it by column.
constexpr std::array<int, CheckResultsModel::kColumnCount> kColumnTitles = {
    kCheckLineColumn, kCheckLevelColumn, kCheckAttributeColumn, kCheckFieldTextColumn, kCheckMessageColumn};

// Levels and attributes sort before the line, which fills the low bits.
constexpr int kLineBits = 40;

CheckResultsModel::Result ErrorResult(const FailingLine& line) {
    std::string message = FailingLineMessage(line);
    // A failure without a reason keeps the plain message, so that the combined text is not shown
    // with a gap in it.
    if (!line.reason.empty()) message = FormatResourceString(kCheckErrorMessage, {message, line.reason});
    return {CheckLevel::Error,
            line.lineNumber,
            line.attribute,
            false,
            {std::to_string(line.lineNumber), std::string(LoadResourceString(kCheckErrorLevel)),
             std::string(kAttributes[line.attribute].errorName), ShownText(line.fieldText), std::move(message)}};
}

// Of the kinds of warning, FewerFields alone sets ofTheLine. That gives the row attribute order 0
// instead of attribute + 1 and sorts it ahead of the rows of single attributes.
CheckResultsModel::Result WarningResult(const LineWarning& line) {
    const FieldWarning& warning = line.warning;
    return {CheckLevel::Warning,
            line.lineNumber,
            warning.attribute,
            warning.kind == WarningKind::FewerFields,
            {std::to_string(line.lineNumber), std::string(LoadResourceString(kCheckWarningLevel)),
             std::string(WarningAttributeName(warning)), ShownText(warning.fieldText), WarningText(warning)}};
}

}  // namespace

CheckResultsModel::CheckResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

void CheckResultsModel::SetResults(const CheckReport& report) {
    beginResetModel();
    results_.clear();
    results_.reserve(report.listed.size() + report.questionable.listed.size());
    auto failing = report.listed.begin();
    for (const LineWarning& warning : report.questionable.listed) {
        for (; failing != report.listed.end() && failing->lineNumber < warning.lineNumber; ++failing) {
            results_.push_back(ErrorResult(*failing));
        }
        results_.push_back(WarningResult(warning));
    }
    // The failing lines after the last warning, or all of them when there are no warnings.
    for (; failing != report.listed.end(); ++failing) results_.push_back(ErrorResult(*failing));
    endResetModel();
}

CheckResultsModel::Cells CheckResultsModel::Titles() {
    Cells titles;
    for (int column = 0; column < kColumnCount; ++column) titles[column] = LoadResourceString(kColumnTitles[column]);
    return titles;
}

// Qt asks for the children of a cell in the same way; a table has none, hence 0 for a valid
// parent.
int CheckResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(results_.size());
}

int CheckResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant CheckResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount) return QVariant();
    const Result& result = results_[index.row()];
    const int column = index.column();
    const auto line = static_cast<qlonglong>(result.lineNumber);
    switch (role) {
        case Qt::DisplayRole:
            // The number itself and not the cell's text, so that the item view formats it by its
            // locale.
            if (column == LineColumn) return QVariant::fromValue(line);
            return TextToQString(result.cells[column]);
        case Qt::TextAlignmentRole:
            return column == LineColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        case SortRole:
            if (column == LineColumn) return QVariant::fromValue(line);
            if (column == LevelColumn)
                return QVariant::fromValue((static_cast<qlonglong>(result.level) << kLineBits) + line);
            if (column == AttributeColumn) {
                return QVariant::fromValue((static_cast<qlonglong>(result.attributeOrder()) << kLineBits) + line);
            }
            return TextToQString(result.cells[column]);
        default: return QVariant();
    }
}

QVariant CheckResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return TextToQString(LoadResourceString(kColumnTitles[section]));
}

CheckResultsView::CheckResultsView(CheckResultsModel* results, QObject* parent)
    : QSortFilterProxyModel(parent), results_(results) {
    setSourceModel(results);
    // By their display text, levels and attributes would sort by wording instead of by the keys
    // data() makes for them.
    setSortRole(CheckResultsModel::SortRole);
}

void CheckResultsView::Show(Shown shown) {
    if (shown == shown_) return;
    shown_ = shown;
    // Makes the proxy call filterAcceptsRow again, which reads shown_, so shown_ has to be set
    // before this.
    invalidateRowsFilter();
}

// `row` counts in the view as it is sorted and filtered now, and must be one of its rows. The
// reference holds until the next SetResults.
const CheckResultsModel::Result& CheckResultsView::ResultAt(int row) const {
    return results_->results()[mapToSource(index(row, 0)).row()];
}

bool CheckResultsView::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    switch (shown_) {
        case ErrorsOnly: return results_->results()[sourceRow].level == CheckLevel::Error;
        case WarningsOnly: return results_->results()[sourceRow].level == CheckLevel::Warning;
        default: return true;
    }
}
