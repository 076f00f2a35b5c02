#include "ui/window_frame.h"

#include <QGuiApplication>

namespace tarvenic {

bool FrameDrawnInsideWindow() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

QSize ClientSizeForOuterSize(QSize outer, QMargins margins, bool frameInside, QSize content) {
    const QSize client = outer.shrunkBy(margins);
    return frameInside ? client.expandedTo(content) : client;
}

}  // namespace tarvenic
