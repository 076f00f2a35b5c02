// The two modal boxes through which the program speaks besides its window: the information notice
// of the solve command and the error report of the error guard. Both show their text as plain
// text, never as markup: an error message can carry whatever the user typed.
#pragma once

#include <QString>

class QWidget;

namespace tarvenic {

// ShowNotice results.
inline constexpr int kNoticeOk = 1;      // OK, Enter, Space on OK, Escape
inline constexpr int kNoticeClosed = 2;  // the close box or the window manager's close

// Both boxes are transient windows of `owner` (by default the active window, else the program's
// visible top-level window): they stay above it and take the keyboard while open. Their title bar
// has a caption that is never cut and a close box only, where the window system lets the program
// choose; on Wayland a box takes whatever larger size the compositor gives it (a maximize), on X11
// its size is fixed.

// Shows an information notice, caption "Information", centred on the screen, and waits for it to be
// closed. The other windows take no input meanwhile; the window that was active is activated again.
int ShowNotice(const QString& text, QWidget* owner = nullptr);

// The text of an error report: the message with a full stop appended when its last character's
// code is above that of ".".   "Floating point overflow" -> "Floating point overflow."
// "ends in (x)" -> unchanged    "" -> ""
QString ReportText(const QString& message);

// Shows an error report in the standard message box: caption `title`, the stop icon, `report` as it
// is, one OK button; centred on the screen. An open drop-down list or mouse grab is cancelled first;
// the window that was active is activated again after the box closes.
void ShowErrorReport(const QString& title, const QString& report, QWidget* owner = nullptr);

// ShowErrorReport of ReportText(message).
void ReportError(const QString& title, const QString& message, QWidget* owner = nullptr);

// The report of an error that escaped start-up: caption "Application Error", the stop icon and
// "Exception <kind> in module <module> at <address>.\n<message>", with a full stop after a message
// that does not end in one.
void ShowFatalError(const QString& kind, const QString& module, quintptr address, const QString& message);

}  // namespace tarvenic
