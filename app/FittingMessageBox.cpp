#include "app/FittingMessageBox.h"

#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QTextEdit>

namespace {

constexpr QChar kEllipsis(0x2026);

}  // namespace

FittingMessageBox::FittingMessageBox(Icon icon, const QString& title, const QString& text, QWidget* owner)
    : QMessageBox(icon, title, text, QMessageBox::NoButton, owner) {}

void FittingMessageBox::SetSecondaryText(const QString& text) {
    secondaryText_ = text;
    setInformativeText(text);
    if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) label->setWordWrap(false);
}

QSize FittingMessageBox::MaximumSize(const QRect& available) {
    return {available.width() * 9 / 10, available.height() * 2 / 3};
}

void FittingMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);  // sizes the box to its texts and centres it over its owner
    if (!event->spontaneous()) FitToScreen();
}

QWidget* FittingMessageBox::DetailsArea() const {
    const auto* edit = findChild<QTextEdit*>();
    return edit != nullptr ? edit->parentWidget() : nullptr;
}

int FittingMessageBox::ClosedDetailsHeight() const {
    const QWidget* details = DetailsArea();
    if (details == nullptr || !details->isHidden()) return 0;
    return details->sizeHint().height() + qMax(0, layout()->spacing());
}

void FittingMessageBox::ShowSecondaryLines(const QStringList& lines) {
    setInformativeText(lines.join(QLatin1Char('\n')));
}

void FittingMessageBox::FitToScreen() {
    const QRect available = screen()->availableGeometry();
    const QSize limit = MaximumSize(available);
    const auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    bool cut = false;
    if (label != nullptr && !secondaryText_.isEmpty()) {
        QStringList lines = secondaryText_.split(QLatin1Char('\n'));
        const int frameHeight = frameGeometry().height() - height();

        // Too wide for the box, or for the screen: a line ends where the box does.
        const QFontMetrics metrics = label->fontMetrics();
        const int frameWidth = frameGeometry().width();
        const int lineWidth =
            qMax(qMin(frameWidth, limit.width()) - (frameWidth - label->width()), metrics.averageCharWidth() * 10);
        for (QString& line : lines) {
            const QString elided = metrics.elidedText(line, Qt::ElideRight, lineWidth);
            cut = cut || elided != line;
            line = elided;
        }
        if (cut) ShowSecondaryLines(lines);

        // Too high once the details are open: the lines beyond those that fit give way to "…".
        auto excess = [&] { return height() + frameHeight + ClosedDetailsHeight() - limit.height(); };
        if (excess() > 0 && lines.size() > 1) {
            if (detailedText().isEmpty()) setDetailedText(secondaryText_);
            const int lineHeight = qMax(1, metrics.lineSpacing());
            qsizetype keep = qMax<qsizetype>(1, lines.size() - 1 - (excess() + lineHeight - 1) / lineHeight);
            ShowSecondaryLines(lines.mid(0, keep) << QString(kEllipsis));
            while (excess() > 0 && keep > 1) ShowSecondaryLines(lines.mid(0, --keep) << QString(kEllipsis));
            cut = true;
        }
    }
    if (cut && detailedText().isEmpty()) setDetailedText(secondaryText_);

    // Centred over the owner at its fitted size, and low enough on screen for the details to open.
    adjustPosition(parentWidget());
    const int openBottom = frameGeometry().bottom() + ClosedDetailsHeight();
    if (openBottom > available.bottom()) move(x(), qMax(available.top(), y() - (openBottom - available.bottom())));
    setAttribute(Qt::WA_Moved, false);  // not a position the user chose
}
