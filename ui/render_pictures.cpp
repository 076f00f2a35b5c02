#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

#include "picture_pixels.h"

// The build step behind LoadPicture (ui/CMakeLists.txt builds it as the render_pictures tool): renders an SVG
// at its natural size times SCALE and writes its pixels. With "bottom-left-transparent", every pixel of the
// colour of the bottom-left pixel becomes transparent (the logo's white background shows the window behind
// it).
//   render_pictures logo.svg logo@2x.pixels 2 bottom-left-transparent
int main(int argc, char** argv) {
    using namespace tarvenic;
    const bool keyed = argc == 5 && QByteArray(argv[4]) == "bottom-left-transparent";
    if (argc != 4 && !keyed) {
        std::fputs("usage: render_pictures INPUT.svg OUTPUT.pixels SCALE [bottom-left-transparent]\n",
                   stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the texts of the banners need the font database
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    const int scale = QByteArray(argv[3]).toInt();
    if (!renderer.isValid() || scale <= 0) {
        std::fprintf(stderr, "render_pictures: cannot render %s at %s\n", argv[1], argv[3]);
        return 1;
    }
    QImage image(renderer.defaultSize() * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    if (keyed) {
        const QRgb key = image.pixel(0, image.height() - 1);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    bool opaque = true;
    for (int y = 0; y < image.height() && opaque; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width() && opaque; ++x) opaque = qAlpha(line[x]) == 255;
    }
    image = image.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    const PixelsHeader header{kPixelsMagic, quint32(image.width()), quint32(image.height()),
                              quint32(image.format())};
    QFile out(QString::fromLocal8Bit(argv[2]));
    const bool written = out.open(QIODevice::WriteOnly) &&
                         out.write(reinterpret_cast<const char*>(&header), sizeof header) == sizeof header &&
                         out.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) ==
                             image.sizeInBytes();
    if (!written) std::fprintf(stderr, "render_pictures: cannot write %s\n", argv[2]);
    return written ? 0 : 1;
}
