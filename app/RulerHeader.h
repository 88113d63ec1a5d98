#ifndef TALLYFORM_APP_RULERHEADER_H
#define TALLYFORM_APP_RULERHEADER_H

#include <QHeaderView>

// The column titles of a table of preview lines (a PreviewModel): over the record column, a ruler
// of the record's columns drawn at the very offset at which the table's cells draw their text, so
// each digit stands over its column of the record, and the column is wide enough for the whole
// ruler. Owned by the table it is set on.
class RulerHeader : public QHeaderView {
public:
    explicit RulerHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    bool IsRecordColumn(int logicalIndex) const;
    QFont RulerFont() const;
    // The cells' text margin, as the item delegate takes it from the style.
    int TextMargin() const;
};

#endif
