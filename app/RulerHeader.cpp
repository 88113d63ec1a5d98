/*
 * Draws the column titles, with a ruler in place of the record column's title. Measuring and
 * painting take the same font and margin, so the width asked for is the width the ruler needs.
 */
#include "app/RulerHeader.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

#include "app/PreviewModel.h"

void RulerHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!IsRecordColumn(logicalIndex)) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    // The style then draws only the section's background and frame, and the ruler goes on top.
    option.text.clear();
    // The style leaves the painter clipped to nothing when it found it unclipped.
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
    painter->save();
    painter->setFont(RulerFont());
    painter->setPen(palette().color(QPalette::ButtonText));
    const int margin = TextMargin();
    painter->drawText(rect.adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      PreviewModel::RecordRuler());
    painter->restore();
}

QSize RulerHeader::sectionSizeFromContents(int logicalIndex) const {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (IsRecordColumn(logicalIndex)) {
        const QSize ruler = QFontMetrics(RulerFont()).size(0, PreviewModel::RecordRuler());
        // A ruler 800 pixels wide with a margin of 3 asks for 800 + 6 + 1 = 807.
        size.setWidth(qMax(size.width(), ruler.width() + 2 * TextMargin() + 1));  // and the grid line
    }
    return size;
}

bool RulerHeader::IsRecordColumn(int logicalIndex) const {
    // The cast gives null for no model or another kind, and such a header is painted the ordinary
    // way.
    const auto* preview = qobject_cast<const PreviewModel*>(model());
    return preview != nullptr && logicalIndex == preview->recordColumn();
}

// Call only once IsRecordColumn has said yes, since the cast is not checked here.
QFont RulerHeader::RulerFont() const {
    const auto* preview = qobject_cast<const PreviewModel*>(model());
    return preview->headerData(preview->recordColumn(), Qt::Horizontal, Qt::FontRole).value<QFont>();
}

int RulerHeader::TextMargin() const {
    return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, parentWidget()) + 1;
}
