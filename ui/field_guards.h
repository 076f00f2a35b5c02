// Input rules of the main window's rows that Qt's defaults would break:
//
// - a unit list changes its unit by the mouse wheel only while it has the keyboard focus; a wheel
//   notch over a list that has not is left to the window (which scrolls when it has scroll bars), and
//   never moves the focus;
// - a field keeps any length of text (Qt's default keeps 32,767 characters and cuts a longer paste
//   silently, which can turn one number into another);
// - a field takes no drops: text reaches it by typing and pasting, which need the focus, so the
//   field's exit rule always runs on what the user left there;
// - the numeric keypad's decimal key types the current decimal separator in a field, as desktop
//   programs do in locales whose separator is ","; the main keyboard's "." and "," type themselves;
// - the arrow keys act inside the focused field or list, never on the window's scroll bars: a key
//   the control does not use (Up in a field, Left on a list) does nothing.
#pragma once

#include <functional>

class QAbstractScrollArea;
class QComboBox;
class QLineEdit;

namespace tarvenic {

// Applies the rules above to the field and the unit list of one row; `separator` gives the decimal
// separator in force.
void GuardRowInput(QLineEdit* field, QComboBox* unitList, std::function<char32_t()> separator);

// Keeps the arrow keys from `area` while a field or a list inside it has the focus.
void KeepArrowsInRows(QAbstractScrollArea* area);

}  // namespace tarvenic
