#ifndef TALLYFORM_APP_PREVIEWMODEL_H
#define TALLYFORM_APP_PREVIEWMODEL_H

#include <QAbstractTableModel>

#include "engine/ConversionRequest.h"
#include "engine/MappingPreview.h"

class CodeDefinitions;
struct FormSettings;

// The mapping preview as a table for Qt's item views: one row per input line shown, with the
// line's number, the text cut for each attribute the form reads, and the GRM record the line
// converts to or, for a line that fails, the message Process would show. What each line makes
// comes from the engine's PreviewMapping; this only lays it out. Owned by the preview window and
// filled again whenever the form changes.
class PreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Beyond Qt's roles: whether a cell belongs to a failing line, and whether a cell is the
    // attribute that fails there (bool).
    enum Role { LineFailsRole = Qt::UserRole + 1, AttributeFailsRole };

    explicit PreviewModel(QObject* parent = nullptr);

    // Shows what the form's mapping makes of the first `lineLimit` body lines of its input file.
    void Update(const FormSettings& form, const CodeDefinitions& definitions, int lineLimit = kPreviewLines);

    // Shows the one line `lineNumber` of the input file as the form maps it (PreviewLineAt).
    void ShowLine(const FormSettings& form, const CodeDefinitions& definitions, long lineNumber);

    // Shows no line.
    void Clear();

    const MappingPreview& preview() const { return preview_; }

    // The columns: the line number first, then one per attribute read, then the record.
    static constexpr int kLineColumn = 0;
    int recordColumn() const;
    // The attribute shown in a column; -1 for the line and record columns.
    int AttributeOfColumn(int column) const;
    // The column of an attribute; -1 when it is not shown.
    int ColumnOfAttribute(TreeAttribute attribute) const;

    // The record column's title: a ruler of the record's columns, tens over units.
    static QString RecordRuler();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant CellText(const PreviewRow& row, int column) const;
    QString AttributeTitle(int slot) const;

    MappingPreview preview_;
    ConversionRequest request_;  // the positions the titles name
};

#endif
