// Borders of the fields and unit lists that stay visible in every palette. Fusion draws them in a
// shade of the window colour (the window colour 40 % darker), which is lost on a black window and
// faint on a white one: a high-contrast palette hid the fields' edges.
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

// Draws the borders of `control` (a field or a unit list) in BorderColour where the style is Fusion
// (also under a platform theme's proxy of it), over the border Fusion draws itself; other styles
// (Windows') keep their own borders, which follow the system's high-contrast themes.
void KeepBorderVisible(QWidget* control);

}  // namespace tarvenic
