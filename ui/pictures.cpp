#include "pictures.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace tarvenic {

QPixmap LoadPicture(const QString& resource, qreal devicePixelRatio, Transparency transparency) {
    QSvgRenderer renderer(resource);
    const QSize size = renderer.defaultSize();
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    if (transparency == Transparency::BottomLeftColour && !image.isNull()) {
        const QRgb key = image.pixel(0, image.height() - 1);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(std::move(image));
}

}  // namespace tarvenic
