// What start-up does differently on each operating system: app/platform_linux.cpp (any system with
// X11 or Wayland) and app/platform_windows.cpp. Everything else in app/ is the same everywhere.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QStringList>
#include <QtGlobal>
#include <functional>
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

// Watches for the system asking the program to end, for as long as it lives (it must not outlive the
// application object).
class SessionEndWatch {
public:
    virtual ~SessionEndWatch() = default;
};

// Calls `endSession` on the user-interface thread when the system asks the program to end. Linux:
// SIGTERM (what session managers send at logoff and shutdown), SIGINT and SIGHUP; the signal handler
// only writes a byte to a pipe that the event loop watches, and the call comes from the loop. A
// signal the program was started with ignored (SIGHUP under nohup, SIGINT of a background job) stays
// ignored. The previous handlers come back when the watch ends. Windows: the end of the session
// (WM_ENDSESSION), from inside that message: Windows ends the process once it has been handled.
std::unique_ptr<SessionEndWatch> WatchSessionEnd(std::function<void()> endSession);

}  // namespace tarvenic
