#ifndef TALLYFORM_APP_PICTURES_H
#define TALLYFORM_APP_PICTURES_H

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's pictures, drawn as SVG files in the resources.

// The picture at a resource path, drawn to fit `size` with its proportions kept and centred on a
// transparent background; `devicePixelRatio` sharpens it for high-density screens.
QPixmap RenderPicture(const QString& path, QSize size, qreal devicePixelRatio = 1.0);

// The application icon, at the sizes window decorations and the About box ask for.
QIcon ApplicationIcon();

// Resource paths of the pictures.
inline constexpr char kIconPath[] = ":/images/tallyform-icon.svg";
inline constexpr char kLogoPath[] = ":/images/tallyform-logo.svg";

#endif
