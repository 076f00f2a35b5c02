// The fonts of the main window, by role. The layout was drawn on Windows with "MS Sans Serif",
// "Times New Roman" and "Arial"; Windows has them, and elsewhere fonts of the same size stand in
// for them (ui/window_fonts.cpp).
#pragma once

#include <QFont>

namespace tarvenic {

// The window font: the fields, lists and buttons. 11 pixels, whose "0" is 13 pixels high in the
// line: the height every field, list and button is laid out for.
QFont WindowFont();

// The bold 16-pixel serif of the instruction line and the row captions.
QFont CaptionFont();

// The bold sans serif of the publisher's name, the contact lines and the advertisement.
QFont SansBold(int pixelSize);

// The bold 16-pixel font of the formula line.
QFont FormulaFont();

}  // namespace tarvenic
