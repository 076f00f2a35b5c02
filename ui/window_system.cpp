/*
 * Recognises the window system by the prefix of Qt's platform name.
 */
#include "ui/window_system.h"

#include <QGuiApplication>

namespace tarvenic {

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace tarvenic
