// The fonts of the main window. The layout (core/window_layout.h) gives each control's typeface,
// pixel size and weight; it was drawn on Windows with "MS Sans Serif", "Times New Roman" and
// "Arial". Windows has them, and elsewhere fonts of the same size stand in for them
// (ui/window_fonts.cpp).
#pragma once

#include <QFont>

#include "core/window_layout.h"

namespace tarvenic {

QFont WindowFontFor(const layout::Font& font);

// The window font: the fields, lists and buttons.
inline QFont WindowFont() { return WindowFontFor(layout::kWindowFont); }

}  // namespace tarvenic
