// What the main window says to assistive technology (screen readers, over the platform's
// accessibility bus). Qt derives most of it from the widgets; this file fills the gaps:
//
// - a field is named by its caption, the label at its left, and is labelled by it; its text is one
//   run of text attributes, so that screen readers read the value whole as the caret moves;
// - a unit list says its row and the label of its unit ("Unidad de tensión: mV (10^-3 V)"), the
//   items of its open list their labels alone: never the run of blanks and the exponent code that
//   every item text carries after its label;
// - a unit list reports each change of unit as a change of its value, which screen readers speak
//   for the focused control (the name change Qt reports for a list is not spoken);
// - a result is spoken wherever the focus is: an announcement from Qt 6.8 on, before that a
//   notification shown to the bus by the window's hidden result notice.
//
// The pictures' names and the buttons' descriptions are given where the window creates them.
#pragma once

#include "core/units.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace tarvenic {

// Names and labels the field of a row by its caption, gives the items of its unit list the labels of
// the quantity's units, and installs the accessible interfaces of the field and the list. Call it
// once per row, after the list holds its items.
void DescribeRow(Quantity quantity, QLabel* caption, QLineEdit* field, QComboBox* unitList);

// Makes a hidden child of `parent` that carries results to screen readers (ResultNotice); one per
// window.
QWidget* CreateResultNotice(QWidget* parent);

// Asks screen readers to speak `text` now, whatever control has the focus, without moving it. The
// result notice, made by CreateResultNotice, takes `text` as its name. From Qt 6.8 on the text is
// announced from `source`; with an older Qt the notice tells the bus that it is showing, which
// screen readers speak for a notification (Orca 43: "notification <text>").
void AnnounceResult(QWidget* source, QWidget* resultNotice, const QString& text);

}  // namespace tarvenic
