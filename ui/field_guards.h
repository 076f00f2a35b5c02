// Input rules of the main window's rows that Qt's defaults would break:
//
// - a unit list changes its unit by the mouse wheel only while it has the keyboard focus; a wheel
//   notch over a list that has not is left to the window (which scrolls when it has scroll bars), and
//   never moves the focus;
// - a field keeps any length of text (Qt's default keeps 32,767 characters and cuts a longer paste
//   silently, which can turn one number into another);
// - a field takes no drops: text reaches it by typing and pasting, which need the focus, so the
//   field's exit rule always runs on what the user left there.
#pragma once

class QComboBox;
class QLineEdit;

namespace tarvenic {

// Applies the rules above to the field and the unit list of one row.
void GuardRowInput(QLineEdit* field, QComboBox* unitList);

}  // namespace tarvenic
