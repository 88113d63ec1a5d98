#ifndef TALLYFORM_APP_FITTINGMESSAGEBOX_H
#define TALLYFORM_APP_FITTINGMESSAGEBOX_H

#include <QMessageBox>

class QShowEvent;

// A message box that fits its screen, whatever it has to say: it never grows past two thirds of the
// screen's height (nor nine tenths of its width), keeps room below it for its details to open, and
// stands centred over its owner with its buttons on screen. A secondary text that would not fit is cut short (lines
// too wide end in "…", lines beyond those that fit are left out) and is then found whole in the
// box's details, which scroll. The platform builds one for each message, runs it and drops it.
class FittingMessageBox : public QMessageBox {
    Q_OBJECT
public:
    FittingMessageBox(Icon icon, const QString& title, const QString& text, QWidget* owner);

    // The text below the message, read line by line: its lines keep their breaks and are not
    // wrapped mid-entry.
    void SetSecondaryText(const QString& text);

    // The largest frame the box takes on a screen whose free area is `available`.
    static QSize MaximumSize(const QRect& available);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitToScreen();
    // The details' widget, or null when the box has none.
    QWidget* DetailsArea() const;
    // The height the details add when they are opened; 0 when they are open or there are none.
    int ClosedDetailsHeight() const;
    void ShowSecondaryLines(const QStringList& lines);

    QString secondaryText_;
};

#endif
