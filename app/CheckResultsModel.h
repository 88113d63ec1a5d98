#ifndef TALLYFORM_APP_CHECKRESULTSMODEL_H
#define TALLYFORM_APP_CHECKRESULTSMODEL_H

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <array>
#include <string>
#include <vector>

#include "engine/WholeFileCheck.h"

// What a result of a check is: a line that would fail, or a questionable value of a line that
// converts.
enum class CheckLevel : unsigned char { Error, Warning };

// The failing lines and questionable values a whole-file check listed, as a table for Qt's item
// views: one row per result, in line order (a line fails or has warnings, never both; a line's
// warnings in the order the check found them), with its line number, its level, the attribute (a
// line's own warning names the fields), the field text as messages show it (ShownText) and the
// message: for an error the one Process would show and why, for a warning what is questionable.
// Sorting goes through a proxy model on SortRole: lines as numbers, levels errors first,
// attributes in the form's order (a line's own warning first), each tie in line order. Owned by
// the check list window, filled again by every check.
class CheckResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { LineColumn, LevelColumn, AttributeColumn, FieldTextColumn, MessageColumn, kColumnCount };
    // The key a column sorts by.
    static constexpr int SortRole = Qt::UserRole + 1;
    using Cells = std::array<std::string, kColumnCount>;

    // One row.
    struct Result {
        CheckLevel level = CheckLevel::Error;
        long lineNumber = 0;
        int attribute = 0;       // the attribute's index; of a line's own warning, the attribute
                                 // that reads the highest field
        bool ofTheLine = false;  // a warning about the line as a whole (too few fields)
        Cells cells;             // the texts of the row as its cells show them, as bytes

        // Where the attribute stands in the form's order, a line's own warning first.
        int attributeOrder() const { return ofTheLine ? 0 : attribute + 1; }
    };

    explicit CheckResultsModel(QObject* parent = nullptr);

    // Shows the results a check listed.
    void SetResults(const CheckReport& report);
    const std::vector<Result>& results() const { return results_; }

    // The column titles, as bytes (for Save List).
    static Cells Titles();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Result> results_;
};

// The check's list as it is shown: sorted, and filtered to every result or the results of one
// level.
class CheckResultsView : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum Shown { AllResults, ErrorsOnly, WarningsOnly };

    explicit CheckResultsView(CheckResultsModel* results, QObject* parent = nullptr);

    void Show(Shown shown);
    Shown shown() const { return shown_; }

    // The result of a row of this view.
    const CheckResultsModel::Result& ResultAt(int row) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    CheckResultsModel* results_;
    Shown shown_ = AllResults;
};

#endif
