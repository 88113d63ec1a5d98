// render_icons: renders an SVG icon into the PNG sizes of an icon theme, at build time.
//
//   render_icons PICTURE.svg NAME FOLDER SIZE...
//
// writes FOLDER/<SIZE>x<SIZE>/apps/NAME.png for each size, with a transparent background. Needs no
// display: it paints into images, never on screen.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: render_icons PICTURE.svg NAME FOLDER SIZE...\n");
        return 2;
    }
    const QString svg = QString::fromLocal8Bit(argv[1]);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icons: %s is not a readable SVG picture\n", argv[1]);
        return 1;
    }
    const QString name = QString::fromLocal8Bit(argv[2]) + QStringLiteral(".png");
    for (int arg = 4; arg < argc; ++arg) {
        const int side = std::atoi(argv[arg]);
        if (side <= 0) {
            std::fprintf(stderr, "render_icons: %s is not a size in pixels\n", argv[arg]);
            return 2;
        }
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(0, 0, side, side));
        }
        const QString folder = QDir(QString::fromLocal8Bit(argv[3])).filePath(QStringLiteral("%1x%1/apps").arg(side));
        const QString path = QDir(folder).filePath(name);
        if (!QDir().mkpath(folder) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
