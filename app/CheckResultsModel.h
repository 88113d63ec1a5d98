#ifndef TALLYFORM_APP_CHECKRESULTSMODEL_H
#define TALLYFORM_APP_CHECKRESULTSMODEL_H

#include <QAbstractTableModel>

#include <array>
#include <string>
#include <vector>

#include "engine/WholeFileCheck.h"

// The failing lines a whole-file check listed, as a table for Qt's item views: one row per line,
// in input order, with its number, the attribute that fails, the field text as messages show it
// (ShownText) and the message Process would show. Sorting goes through a proxy model on SortRole:
// lines as numbers, attributes in the form's order, each tie in line order. Owned by the check
// list window, filled again by every check.
class CheckResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { LineColumn, AttributeColumn, FieldTextColumn, MessageColumn, kColumnCount };
    // The key a column sorts by.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit CheckResultsModel(QObject* parent = nullptr);

    // Shows the lines of a check.
    void SetLines(std::vector<FailingLine> lines);
    const std::vector<FailingLine>& lines() const { return lines_; }

    // The texts of a row as its cells show them, and the column titles, as bytes (for Copy and
    // Save List).
    std::array<std::string, kColumnCount> Cells(int row) const;
    static std::array<std::string, kColumnCount> Titles();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<FailingLine> lines_;
};

#endif
