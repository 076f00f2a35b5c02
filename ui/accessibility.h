// What the main window says to assistive technology (screen readers, over the platform's
// accessibility bus). Qt derives most of it from the widgets; this file fills the gaps:
//
// - a field is named by its caption, the label at its left, and is labelled by it;
// - a unit list says its row and the label of its unit ("Unidad de tensión: mV (10^-3 V)"), the
//   items of its open list their labels alone: never the run of blanks and the exponent code that
//   every item text carries after its label;
// - the formula line tells the bus when its text changes.
//
// The pictures' names and the buttons' descriptions are given where the window creates them.
#pragma once

#include "core/units.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tarvenic {

// Names and labels the field of a row by its caption, gives the items of its unit list the labels of
// the quantity's units, and installs the list's accessible interface. Call it once per row, after
// the list holds its items.
void DescribeRow(Quantity quantity, QLabel* caption, QLineEdit* field, QComboBox* unitList);

// Asks screen readers to read out the new text of `label`, wherever the focus is (needs Qt 6.8; with
// an older Qt the label's own name-change event is all they get). Call it after the formula line
// takes a new text.
void AnnounceTextChange(QLabel* label);

}  // namespace tarvenic
