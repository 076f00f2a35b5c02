// What start-up does differently on each operating system: app/platform_linux.cpp (any system with
// X11 or Wayland) and app/platform_windows.cpp. Everything else in app/ is the same everywhere.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class QCoreApplication;

namespace tarvenic {

// The displays the system offers when Qt is not told which platform to use, in words. Linux: from
// WAYLAND_DISPLAY, XDG_SESSION_TYPE and DISPLAY (see DisplaysToTry); empty when there is nothing to
// try. Windows: {"the Windows desktop"}, which is always there.
QStringList NativeDisplays();

// The address of `code` counted from the start of the module (program or library) that holds it, or
// 0 when it cannot be found.
quintptr ModuleOffset(const void* code);

// Makes `app` receive QEvent::LocaleChange when the user's regional settings change, where Qt does
// not send it itself, for as long as the returned filter lives (it must not outlive `app`).
// Windows: the WM_SETTINGCHANGE broadcast for "intl" that the control panel sends to every
// top-level window. Linux: nothing to forward (null).
std::unique_ptr<QAbstractNativeEventFilter> ForwardRegionalSettingsChanges(QCoreApplication& app);

}  // namespace tarvenic
