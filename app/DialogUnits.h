#ifndef TALLYFORM_APP_DIALOGUNITS_H
#define TALLYFORM_APP_DIALOGUNITS_H

#include <QFont>
#include <QRect>
#include <QSize>

#include "resources/DialogTemplate.h"

// Turns the dialog units of the templates into pixels for one font. A horizontal unit is a quarter
// of the font's average character width and a vertical unit an eighth of its height, so a form laid
// out in dialog units keeps its proportions at any font. A value object; copy it freely.
class DialogUnits {
public:
    // The units of `font`: its average width over the 52 letters of the alphabet, rounded, and
    // its line height.
    explicit DialogUnits(const QFont& font);
    // Units from a known average character width and height, in pixels.
    DialogUnits(int averageCharWidth, int charHeight);

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(const DialogRect& rect) const;
    QSize ToPixels(const DialogSize& size) const;

    int averageCharWidth() const { return averageCharWidth_; }
    int charHeight() const { return charHeight_; }

private:
    int averageCharWidth_;
    int charHeight_;
};

#endif
