// Start-up, event loop and shutdown of the program.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace tarvenic {

inline const QString kApplicationTitle = QStringLiteral("Tarvenic 1.0");

// Creates the main window; receives the application title.
using MainWindowFactory = std::function<std::unique_ptr<QWidget>(const QString& title)>;

// 64-bit precision, rounding to nearest, no pending flags. Faults stay masked: the calculator core
// detects the faults of its own operations.
void LoadFloatingPointSettings();

// Sets the core's decimal separator from the user's locale: its decimal point when that is one
// character, else ".".
void ReadDecimalSeparator();

// The whole life of the program: floating-point settings, decimal separator, application object,
// main window, event loop. Returns the exit code: 0 after the window is closed; 1 when there is no
// display (one line on standard error) or the main window could not be created (reported in an
// "Application Error" box).
int RunApplication(int& argc, char** argv, const MainWindowFactory& createMainWindow);

}  // namespace tarvenic
