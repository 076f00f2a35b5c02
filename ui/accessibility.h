// What the main window says to assistive technology (screen readers, over the platform's
// accessibility bus). Qt derives most of it from the widgets; this file fills the gaps:
//
// - a field is named by its caption, the label at its left, and is labelled by it;
// - a unit list says its row and the label of its unit ("Unidad de tensión: mV (10^-3 V)"), the
//   items of its open list their labels alone: never the run of blanks and the exponent code that
//   every item text carries after its label;
// - every picture has a name, the banners the words they print;
// - the formula line reads its own text and tells the bus when it changes.
#pragma once

class QLabel;
class QWidget;

namespace tarvenic {

// Names, describes and relates the main window's controls among the descendants of `controls`, found
// by their object names (Edit1..4 and their captions Label1..4, ComboBox1..4, the pictures, the
// buttons, lblFormulas), and installs the accessible interface of the unit lists. Call it once, after
// the controls exist. A control that is missing is left alone.
void SetUpAccessibility(QWidget* controls);

// Asks screen readers to read out the new text of `label`, wherever the focus is (needs Qt 6.8; with
// an older Qt the label's own name-change event is all they get). Call it after the formula line
// takes a new text.
void AnnounceTextChange(QLabel* label);

}  // namespace tarvenic
