// The window system the program's windows live on.
#pragma once

namespace tarvenic {

// True when Qt shows the windows through a Wayland compositor (its "wayland" platform plugin or a
// variant of it such as "wayland-egl"); false on X11 (including XWayland), offscreen and any other
// platform. Needs the application object.
bool OnWayland();

}  // namespace tarvenic
