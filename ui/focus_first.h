// Presses and focus moves that arrive without a click: assistive technology presses a button
// (AT-SPI's Press, UI Automation's Invoke), sets a unit list's item or moves the focus (a control's
// SetFocus action, Component.grabFocus) through the accessibility interface, and Qt then clicks,
// selects or records the focus without moving it as a click would. A click moves the focus first, so
// the exit rule of the field being edited runs before the button's action; these must meet the same
// rules.
#pragma once

class QWidget;

namespace tarvenic {

// Readies `control` for a press that came without a click. Returns false when its window takes no
// input, because a modal box of the program is open over it: the press is then to be dropped, as a
// click would be. Otherwise gives `control` the focus as a click would (Qt::OtherFocusReason), so
// the control that had it is left first (also while the window is not the active one, see
// SendFocusOutsWhileInactive), and returns true. Nothing moves when `control` has the focus already.
bool TakeFocusForPress(QWidget* control);

// While `window` is not the active window, Qt only records a focus move in it (for the window's next
// activation) and sends no focus-out: the field that had the focus would keep a text its exit rule
// never saw. From this call on, whenever the window's focus widget changes while it is inactive, the
// widget that had the focus receives the focus-out (Qt::OtherFocusReason) at once, as in the active
// window. Once per window; later calls do nothing.
void SendFocusOutsWhileInactive(QWidget* window);

// A control whose content was changed through the accessibility interface while it does not have
// the focus is treated as left (a focus-out, Qt::OtherFocusReason): its exit rule runs now, as if
// the user had typed there and moved on.
void LeaveIfUnfocused(QWidget* control);

}  // namespace tarvenic
