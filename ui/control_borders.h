// Borders of the fields, unit lists and buttons that stay visible in every palette and style. Fusion
// draws them in a shade of the window colour (the window colour 40 % darker), which is lost on a
// black window and faint on a white one; Windows' style draws them in the palette's shades, which a
// high-contrast palette makes the window's own colour: either hid the controls' edges.
#pragma once

#include <QColor>

class QPalette;
class QWidget;

namespace tarvenic {

// The least contrast of a field's or list's border against the window, as for any part of a control
// that the user must see (the 3:1 of the usual accessibility guidelines).
inline constexpr double kMinBorderContrast = 3.0;

// The contrast ratio of two colours by their relative luminance: 1 for equal colours, 21 for black
// and white.   (#000000, #ffffff) -> 21    (#777777, #ffffff) -> 4.48
double ContrastRatio(const QColor& a, const QColor& b);

// The colour of a border on the palette's window: Fusion's own shade of the window when it stands
// at kMinBorderContrast or more, else the nearest mix of the window and its text colour that does.
//   window #efefef, text black -> a grey of 3:1    window black, text white -> a grey of 3:1
QColor BorderColour(const QPalette& palette);

// Draws the border of `control` (a field, a unit list or a button) again in BorderColour wherever the
// application's style, whichever it is (Fusion, Windows, a platform theme's proxy of either), draws
// it too faint on the window: a high-contrast theme gives every shade of a control the window's own
// colour, and Windows' style then draws no border at all.
void KeepBorderVisible(QWidget* control);

}  // namespace tarvenic
