/*
 * Renders SVG resources into pixmaps, and builds the application icon from one such pixmap per
 * size.
 */
#include "app/Pictures.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap RenderPicture(const QString& path, QSize size, qreal devicePixelRatio) {
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    if (!renderer.isValid() || size.isEmpty()) return pixmap;
    QSizeF picture = renderer.defaultSize();
    picture.scale(QSizeF(size), Qt::KeepAspectRatio);
    // Centres the scaled picture in logical pixels: a 100 by 50 picture in a 32 by 32 square
    // becomes 32 by 16 and starts 8 down.
    const QRectF target(QPointF((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2), picture);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, target);
    return pixmap;
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(RenderPicture(QString::fromLatin1(kIconPath), QSize(side, side)));
    }
    return icon;
}
