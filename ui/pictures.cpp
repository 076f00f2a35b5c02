#include "ui/pictures.h"

#include <QImage>
#include <QPalette>
#include <QResource>
#include <cstring>
#include <memory>

#include "ui/control_borders.h"
#include "ui/picture_pixels.h"

namespace tarvenic {

namespace {

QString ResourcePath(const QString& name, int scale) {
    return scale == 1 ? QStringLiteral(":/pictures/%1.pixels").arg(name)
                      : QStringLiteral(":/pictures/%1@%2x.pixels").arg(name).arg(scale);
}

// The image over the pixels that follow the header, without copying them; a null image when the data
// is not a picture. `cleanup` runs when the image and the pixmaps made from it let go of the data.
// `size` is 64-bit, as QResource gives it, also where qsizetype has 32 bits.
QImage ImageOver(const uchar* data, qint64 size, QImageCleanupFunction cleanup = nullptr,
                 void* cleanupInfo = nullptr) {
    PixelsHeader header{};
    if (size < qint64(sizeof header)) return {};
    std::memcpy(&header, data, sizeof header);
    const auto format = static_cast<QImage::Format>(header.format);
    if (header.magic != kPixelsMagic || header.width == 0 || header.width > 4096 || header.height == 0 ||
        header.height > 4096 ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)) {
        return {};
    }
    const qsizetype bytesPerLine = qsizetype(header.width) * 4;
    if (size != qint64(sizeof header) + qint64(bytesPerLine) * header.height) return {};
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
    // The smallest rendering at least as dense as the screen: scaled down, never up, below 3x.
    int scale = devicePixelRatio > 2.0 ? kLargestPictureScale : devicePixelRatio > 1.0 ? 2 : 1;
    QImage image = ReadPixels(ResourcePath(name, scale));
    while (image.isNull() && scale > 1) image = ReadPixels(ResourcePath(name, --scale));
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

QString LogoFor(const QPalette& palette) {
    // The fill of the wordmark "Tarvenic" in assets/logo.svg and assets/logo-dark.svg.
    const QColor wordmark(0x16, 0x43, 0x77), lightWordmark(Qt::white);
    const QColor window = palette.color(QPalette::Window);
    return ContrastRatio(lightWordmark, window) > ContrastRatio(wordmark, window)
               ? QStringLiteral("logo-dark")
               : QStringLiteral("logo");
}

}  // namespace tarvenic
