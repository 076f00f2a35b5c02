// Presses that arrive without a click: assistive technology presses a button (AT-SPI's Press, UI
// Automation's Invoke) or sets a unit list's item through the accessibility interface, and Qt then
// clicks or selects without moving the focus. A click moves the focus first, so the exit rule of the
// field being edited runs before the button's action; these presses must meet the same rules.
#pragma once

class QWidget;

namespace tarvenic {

// Readies `control` for a press that came without a click. Returns false when its window takes no
// input, because a modal box of the program is open over it: the press is then to be dropped, as a
// click would be. Otherwise gives `control` the focus as a click would (Qt::OtherFocusReason), so
// the control that had it is left first, and returns true. The focus-out reaches the control that
// had the focus also while the window is not the active one, where Qt itself would only remember
// the new focus for later. Nothing moves when `control` has the focus already.
bool TakeFocusForPress(QWidget* control);

}  // namespace tarvenic
