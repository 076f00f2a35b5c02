// The end of a Wayland connection, without the hang of Qt's Wayland event threads.
#pragma once

namespace tarvenic {

// Declared after the application object and before the windows, so that it ends after every window
// and before the application object: on Wayland its end waits, with one round trip to the
// compositor, until every read of the connection that Qt prepared has been done. Without it Qt's
// Wayland plugin (seen in 6.4.2; the code is unchanged in 6.8) can wait for ever in
// ~QGuiApplication: a read prepared for one of its two event threads just before the end is never
// done, and the other thread waits for it (app/wayland_exit.cpp). Elsewhere it does nothing.
class WaylandExit {
public:
    WaylandExit() = default;
    WaylandExit(const WaylandExit&) = delete;
    WaylandExit& operator=(const WaylandExit&) = delete;
    ~WaylandExit();
};

}  // namespace tarvenic
