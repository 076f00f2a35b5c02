// The two modal boxes through which the program speaks besides its window: the information notice
// of the solve command and the error report of the error guard. Both show their text as plain
// text, never as markup: an error message can carry whatever the user typed.
#pragma once

#include <QString>

class QWidget;

namespace tarvenic {

class Error;

// ShowNotice results.
inline constexpr int kNoticeOk = 1;      // OK, Enter, Space on OK, Escape
inline constexpr int kNoticeClosed = 2;  // the close box or the window manager's close

// Shows an information notice, caption "Information", centred on the screen, and waits for it to be
// closed. The other windows take no input meanwhile; the window that was active is activated again.
int ShowNotice(const QString& text);

// The text of an error report: the message with a full stop appended when its last character's
// code is above that of ".".   "Floating point overflow" -> "Floating point overflow."
// "ends in (x)" -> unchanged    "" -> ""
QString ReportText(const QString& message);

// Shows an error in the standard message box: caption `title`, the stop icon, ReportText of the
// message, one OK button; centred on the screen. An open drop-down list or mouse grab is cancelled
// first; the window that was active is activated again after the box closes.
void ReportError(const QString& title, const QString& message);

// The report of an error that escaped start-up: caption "Application Error", the stop icon and
// "Exception <kind> in module <module> at <address>.\n<message>", with a full stop after a message
// that does not end in one.
void ShowFatalError(const QString& kind, const QString& module, quintptr address, const QString& message);

}  // namespace tarvenic
