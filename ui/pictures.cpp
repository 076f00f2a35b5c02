#include "pictures.h"

#include <QImage>
#include <QResource>
#include <cstring>
#include <memory>

#ifdef TARVENIC_RENDER_PICTURES
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#endif

namespace tarvenic {

namespace {

// A rendered picture is stored as the pixels the window draws, so loading it decodes nothing: a
// header, then the rows of 32-bit pixels exactly as QImage holds them, opaque pictures as RGB32 and
// the others as premultiplied ARGB32 (the formats QPixmap would convert them to). The header and the
// pixels are in the byte order of the machine that built the program. The 1x files, which every
// start needs, are stored uncompressed and drawn from where they lie; the 2x files, needed only on
// high-DPI screens, are compressed by rcc (4 times the pixels) and unpacked on loading.
struct PixelsHeader {
    quint32 magic;
    quint32 width;
    quint32 height;
    quint32 format;  // QImage::Format
};
constexpr quint32 kPixelsMagic = 0x58505654;  // "TVPX" read in little-endian order

QString ResourcePath(const QString& name, int scale) {
    return scale == 1 ? QStringLiteral(":/pictures/%1.pixels").arg(name)
                      : QStringLiteral(":/pictures/%1@%2x.pixels").arg(name).arg(scale);
}

// The image over the pixels that follow the header, without copying them; a null image when the data
// is not a picture. `cleanup` runs when the image and the pixmaps made from it let go of the data.
QImage ImageOver(const uchar* data, qsizetype size, QImageCleanupFunction cleanup = nullptr,
                 void* cleanupInfo = nullptr) {
    PixelsHeader header{};
    if (size < qsizetype(sizeof header)) return {};
    std::memcpy(&header, data, sizeof header);
    const auto format = static_cast<QImage::Format>(header.format);
    if (header.magic != kPixelsMagic || header.width == 0 || header.width > 4096 || header.height == 0 ||
        header.height > 4096 ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)) {
        return {};
    }
    const qsizetype bytesPerLine = qsizetype(header.width) * 4;
    if (size != qsizetype(sizeof header) + bytesPerLine * header.height) return {};
    const uchar* bits = data + sizeof header;
    if (reinterpret_cast<quintptr>(bits) % alignof(quint32) != 0) {
        return QImage(bits, int(header.width), int(header.height), bytesPerLine, format).copy();
    }
    return QImage(bits, int(header.width), int(header.height), bytesPerLine, format, cleanup, cleanupInfo);
}

// An uncompressed resource is drawn straight from the program's read-only data; a compressed one from
// the buffer it is unpacked into, kept for as long as the image or a pixmap made from it lives. A
// pixmap made from an image of the right format shares its pixels, so they are never copied.
QImage ReadPixels(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid()) return {};
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        return ImageOver(resource.data(), resource.size());
    }
    auto unpacked = std::make_unique<QByteArray>(resource.uncompressedData());
    const auto* bytes = reinterpret_cast<const uchar*>(unpacked->constData());
    QImage image = ImageOver(
        bytes, unpacked->size(), [](void* buffer) { delete static_cast<QByteArray*>(buffer); },
        unpacked.get());
    // Unless it is null or a copy, the image owns the buffer now.
    if (!image.isNull() && image.constBits() == bytes + sizeof(PixelsHeader)) unpacked.release();
    return image;
}

}  // namespace

QPixmap LoadPicture(const QString& name, qreal devicePixelRatio) {
    int scale = devicePixelRatio > 1.0 ? 2 : 1;
    QImage image = ReadPixels(ResourcePath(name, scale));
    if (image.isNull() && scale == 2) {
        scale = 1;
        image = ReadPixels(ResourcePath(name, scale));
    }
    if (image.isNull()) return {};
    qreal ratio = scale;
    if (devicePixelRatio != ratio) {
        // The size, rounded as rendering the SVG straight at this ratio would round it.
        const QSize natural = image.size() / scale;
        image = image.scaled(natural * devicePixelRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ratio = devicePixelRatio;
    }
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(image));
}

}  // namespace tarvenic

#ifdef TARVENIC_RENDER_PICTURES
// The build step behind LoadPicture (ui/CMakeLists.txt compiles this file a second time as the
// render_pictures tool): renders an SVG at its natural size times SCALE and writes its pixels. With
// "bottom-left-transparent", every pixel of the colour of the bottom-left pixel becomes transparent
// (the logo's white background shows the window behind it).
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
#endif
