// Start-up on Linux: X11 and Wayland displays, and modules found with dladdr.
#include <dlfcn.h>

#include <QFileInfo>

#include "app/platform.h"
#include "app/startup.h"

namespace tarvenic {

QStringList NativeDisplays() {
    QStringList tried;
    QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (wayland.isEmpty() && qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QString socket = runtime + QStringLiteral("/") + kDefaultWaylandSocket;
        if (!runtime.isEmpty() && QFileInfo(socket).exists()) {
            // Qt tries Wayland first in such a session, and the Wayland library falls back to
            // this socket; naming it makes the choice explicit whatever Qt's own rules.
            wayland = kDefaultWaylandSocket;
            qputenv("WAYLAND_DISPLAY", wayland.toLocal8Bit());
        }
    }
    if (!wayland.isEmpty()) tried << QStringLiteral("Wayland display %1").arg(wayland);
    if (const QString x11 = qEnvironmentVariable("DISPLAY"); !x11.isEmpty()) {
        tried << QStringLiteral("X11 display %1").arg(x11);
    }
    return tried;
}

quintptr ModuleOffset(const void* code) {
    Dl_info info{};
    if (dladdr(code, &info) == 0 || !info.dli_fbase) return 0;
    return reinterpret_cast<quintptr>(code) - reinterpret_cast<quintptr>(info.dli_fbase);
}

std::unique_ptr<QAbstractNativeEventFilter> ForwardRegionalSettingsChanges(QCoreApplication&) {
    return nullptr;
}

}  // namespace tarvenic
