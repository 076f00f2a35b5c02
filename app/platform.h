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

// Catches the signals that ask the program to end from now until the process exits, so that none
// ends it by its default action: before the application object and the window exist, and while they
// are being destroyed. Linux: SIGTERM (what session managers send at logoff and shutdown), SIGINT and
// SIGHUP; the handler only writes a byte to a pipe, which a SessionEndWatch reads; a signal that
// comes while no watch lives waits there, or once the watch has ended changes nothing. A signal the
// program was started with ignored (SIGHUP under nohup, SIGINT of a background job) stays ignored.
// Call it first thing; later calls do nothing. Windows: nothing to catch.
void CatchEndSignals();

// Calls `endSession` on the user-interface thread when the system asks the program to end. Linux:
// an end signal (CatchEndSignals, which it calls), also one that came before the watch, once the
// event loop runs; and another X client destroying one of the program's windows (`xdotool
// windowclose`), which ends it as a close does. The calls come from the loop. Windows: the end of
// the session (WM_ENDSESSION), from inside that message: Windows ends the process once it has been
// handled.
std::unique_ptr<SessionEndWatch> WatchSessionEnd(std::function<void()> endSession);

}  // namespace tarvenic
