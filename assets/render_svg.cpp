// Build tool: renders an SVG source of this folder to the files the build installs or compiles in.
//
//   render_svg INPUT.svg OUTPUT.png SIZE
//       a square PNG of SIZE pixels, for the icon theme
//   render_svg INPUT.svg OUTPUT.pixels SCALE [bottom-left-transparent]
//       the picture at its natural size times SCALE, stored as the pixels LoadPicture reads
//       (ui/picture_pixels.h). With "bottom-left-transparent", every pixel of the colour of the
//       bottom-left pixel becomes transparent (the logo's white background shows the window).
//   render_svg OUTPUT.ico INPUT.svg:SIZE...
//       a Windows icon holding, for each INPUT.svg:SIZE, a square PNG of SIZE pixels (1 to 256)
//
// The output's extension chooses the form. Exit code 0 on success, 1 when the SVG cannot be rendered
// or the file cannot be written, 2 on a wrong command line.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

#include "ui/picture_pixels.h"

namespace {

QImage Render(QSvgRenderer& renderer, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

void MakeBottomLeftColourTransparent(QImage& image) {
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
        }
    }
}

bool IsOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255) return false;
        }
    }
    return true;
}

// Opaque pictures as RGB32 and the others as premultiplied ARGB32: the formats QPixmap would
// convert them to, so the window draws them without a conversion.
bool WritePixels(QImage image, const QString& path) {
    image =
        image.convertToFormat(IsOpaque(image) ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    const tarvenic::PixelsHeader header{tarvenic::kPixelsMagic, quint32(image.width()),
                                        quint32(image.height()), quint32(image.format())};
    QFile out(path);
    return out.open(QIODevice::WriteOnly) &&
           out.write(reinterpret_cast<const char*>(&header), sizeof header) == sizeof header &&
           out.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) ==
               image.sizeInBytes();
}

void AppendLittleEndian(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xff));
}

// A Windows icon file whose images are PNG streams (read by Windows since Vista): a 6-byte header,
// a 16-byte directory entry per image, then the images. The entry stores 0 for a size of 256.
bool WriteIcon(const QList<QImage>& images, const QString& path) {
    QList<QByteArray> pngs;
    for (const QImage& image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
        pngs << png;
    }
    QByteArray icon;
    AppendLittleEndian(icon, 0, 2);  // reserved
    AppendLittleEndian(icon, 1, 2);  // an icon, not a cursor
    AppendLittleEndian(icon, quint32(images.size()), 2);
    quint32 offset = quint32(6 + 16 * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const quint32 size = quint32(images[i].width());
        AppendLittleEndian(icon, size % 256, 1);  // width
        AppendLittleEndian(icon, size % 256, 1);  // height
        AppendLittleEndian(icon, 0, 1);           // no palette
        AppendLittleEndian(icon, 0, 1);           // reserved
        AppendLittleEndian(icon, 1, 2);           // colour planes
        AppendLittleEndian(icon, 32, 2);          // bits per pixel
        AppendLittleEndian(icon, quint32(pngs[i].size()), 4);
        AppendLittleEndian(icon, offset, 4);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray& png : pngs) icon += png;
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(icon) == icon.size();
}

int RenderIcon(int argc, char** argv) {
    QList<QImage> images;
    for (int i = 2; i < argc; ++i) {
        const QString entry = QString::fromLocal8Bit(argv[i]);
        const int size = entry.section(u':', -1).toInt();
        QSvgRenderer renderer(entry.section(u':', 0, -2));
        if (!renderer.isValid() || size < 1 || size > 256) {
            std::fprintf(stderr, "render_svg: cannot render %s\n", argv[i]);
            return 1;
        }
        images << Render(renderer, QSize(size, size));
    }
    if (!WriteIcon(images, QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "render_svg: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && QByteArray(argv[1]).endsWith(".ico")) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return RenderIcon(argc, argv);
    }
    const QByteArray output = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const bool png = output.endsWith(".png");
    const bool keyed = argc == 5 && QByteArray(argv[4]) == "bottom-left-transparent";
    if (!(argc == 4 || (keyed && !png)) || !(png || output.endsWith(".pixels"))) {
        std::fputs(
            "usage: render_svg INPUT.svg OUTPUT.png SIZE\n"
            "       render_svg INPUT.svg OUTPUT.pixels SCALE [bottom-left-transparent]\n"
            "       render_svg OUTPUT.ico INPUT.svg:SIZE...\n",
            stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the banners' texts need the font database
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    const int number = QByteArray(argv[3]).toInt();
    if (!renderer.isValid() || number <= 0) {
        std::fprintf(stderr, "render_svg: cannot render %s at %s\n", argv[1], argv[3]);
        return 1;
    }
    bool written = false;
    if (png) {
        written = Render(renderer, QSize(number, number)).save(QString::fromLocal8Bit(output));
    } else {
        QImage image = Render(renderer, renderer.defaultSize() * number);
        if (keyed) MakeBottomLeftColourTransparent(image);
        written = WritePixels(image, QString::fromLocal8Bit(output));
    }
    if (!written) std::fprintf(stderr, "render_svg: cannot write %s\n", argv[2]);
    return written ? 0 : 1;
}
