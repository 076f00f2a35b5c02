// Start-up, event loop and shutdown of the program.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/number_text.h"
#include "ui/main_window.h"

namespace tarvenic {

// The installed desktop entry, without ".desktop"; also the metainfo and icon name.
inline const QString kDesktopFileName = QStringLiteral("example.tarvenic.Tarvenic");

// The socket a Wayland compositor creates in XDG_RUNTIME_DIR when it is given no other name.
inline const QString kDefaultWaylandSocket = QStringLiteral("wayland-0");

// Creates the main window; receives the application title.
using MainWindowFactory = std::function<std::unique_ptr<MainWindow>(const QString& title)>;

// The decimal separator of the user's locale: its decimal point when that is one character, else ".".
DecimalSeparator LocaleDecimalSeparator();

// The displays Qt will try, in words, from the environment (the program hands Qt no command-line
// option, so "-platform" is not among them): QT_QPA_PLATFORM when given, else Wayland (WAYLAND_DISPLAY, or
// the session's default socket when XDG_SESSION_TYPE is "wayland") and X11 (DISPLAY). Empty when there is
// nothing to try. When only the session's socket names the Wayland display, WAYLAND_DISPLAY is set to it.
//   DISPLAY=:0                                   -> {"X11 display :0"}
//   WAYLAND_DISPLAY=wayland-1 DISPLAY=:0         -> {"Wayland display wayland-1", "X11 display :0"}
//   XDG_SESSION_TYPE=wayland, $XDG_RUNTIME_DIR/wayland-0 exists -> {"Wayland display wayland-0"}
QStringList DisplaysToTry();

// The whole life of the program: application object, main window (given the locale's decimal
// separator, and given it again whenever the locale changes), event loop.
// Returns the exit code: 0 after the window is closed, or destroyed by another client, or the system
// has asked the program to end (WatchSessionEnd: logoff, shutdown, SIGTERM, SIGINT, SIGHUP, caught
// from the first line to the process's end, so a second signal while ending changes nothing; an
// open box closes as by its close box); 1 when no display can be reached (one line on standard
// error: what was tried and Qt's reason) or the main window could not be created (reported in an
// "Application Error" box).
int RunApplication(int& argc, char** argv, const MainWindowFactory& createMainWindow);

}  // namespace tarvenic
