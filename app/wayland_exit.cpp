#include "app/wayland_exit.h"

#include <QtGlobal>

#if defined(Q_OS_WIN)

tarvenic::WaylandExit::~WaylandExit() = default;

#else

#include <dlfcn.h>

#include <QGuiApplication>
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0) && defined(QT_FEATURE_wayland) && QT_FEATURE_wayland == 1
#define TARVENIC_QT_WAYLAND_APPLICATION 1
#include <QtGui/qguiapplication_platform.h>
#else
#include <qpa/qplatformnativeinterface.h>
#endif

struct wl_display;

namespace tarvenic {
namespace {

// The application's connection to the compositor, or null when it does not run on Wayland.
wl_display* WaylandConnection() {
#ifdef TARVENIC_QT_WAYLAND_APPLICATION
    const auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return wayland ? wayland->display() : nullptr;
#else
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
#endif
}

}  // namespace

// Qt's Wayland plugin reads the connection in two threads, one per event queue. When the main thread
// sends its requests (QWaylandDisplay::flushRequests) it prepares a read on behalf of the default
// queue's thread and wakes it; if the end of the application (QWaylandDisplay's destructor, which
// stops both threads) comes before that thread has run, it leaves without reading or cancelling,
// and libwayland's other reader, the frame queue's thread, waits for that read for ever; so does
// the destructor, which joins it. Closing a window sends requests, so this happened in about half
// of all closes (qt6-wayland 6.4.2 under weston and sway; the code is the same in 6.8). A round
// trip returns only once every prepared read has been done or cancelled, after which the threads
// stop cleanly. libwayland-client is looked up, not linked: it is loaded exactly when Qt's Wayland
// plugin is, and the program needs no Wayland package to start on X11.
WaylandExit::~WaylandExit() {
    if (!qGuiApp) return;
    wl_display* display = WaylandConnection();
    if (!display) return;
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return;
    using Roundtrip = int (*)(wl_display*);
    if (auto roundtrip = reinterpret_cast<Roundtrip>(dlsym(library, "wl_display_roundtrip")))
        roundtrip(display);
    dlclose(library);
}

}  // namespace tarvenic

#endif
