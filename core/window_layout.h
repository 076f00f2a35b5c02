// The layout of the calculator's window, shared by every front end: each control's object name (the
// window's object names and the page's ids), its place and size in pixels at 96 dots per inch, and
// its font. The window creates its controls from it (ui/main_window.cpp), the page's style sheet is
// written from it at build time (web/page_texts.cpp), and the tests of both read it.
#pragma once

#include <array>
#include <string_view>

namespace tarvenic::layout {

// The typefaces the layout was drawn with, on Windows, and what stands in for them elsewhere.
enum class Typeface {
    Window,  // "MS Sans Serif": the fields, lists, buttons and the formula line
    Serif,   // "Times New Roman": the instruction line and the row captions
    Sans,    // "Arial": the publisher's name, the contact lines and the advertisement
};

struct Font {
    Typeface typeface;
    int pixelSize;
    bool bold;
};

// The window font: 11 pixels, whose "0" is 13 pixels high in the line, the height every field, list
// and button is laid out for.
inline constexpr Font kWindowFont{Typeface::Window, 11, false};
inline constexpr Font kCaptionFont{Typeface::Serif, 16, true};
inline constexpr Font kFormulaFont{Typeface::Window, 16, true};
inline constexpr Font kPublisherFont{Typeface::Sans, 13, true};
inline constexpr Font kSmallPrintFont{Typeface::Sans, 12, true};

struct Control {
    std::string_view name;
    int x;
    int y;
    int width;  // 0 with height 0: as large as its text (a picture: as large as the picture)
    int height;
    Font font;
    int wrapWidth = 0;  // a text that wraps into lines of at most this width; 0 for one line
};

struct Size {
    int width;
    int height;
};

// The window's outer top-left corner and size, its frame and title bar included, and the canvas the
// controls stand on: from the left edge to the right edge of Label11, from the top to the bottom
// edge of Image1.
inline constexpr int kWindowX = 94;
inline constexpr int kWindowY = 120;
inline constexpr Size kWindowOuterSize{664, 438};
inline constexpr Size kCanvasSize{645, 406};

// Every control, in the window's drawing order: each is drawn over the ones before it. The fields,
// lists and buttons come last, above every text and picture.
inline constexpr std::array kControls{
    Control{"Label8", 4, 3, 0, 0, kCaptionFont},
    Control{"Image2", 427, 52, 193, 65, kWindowFont},
    Control{"Label12", 483, 28, 0, 0, kPublisherFont},
    Control{"Label1", 4, 43, 0, 0, kCaptionFont},
    Control{"Label2", 4, 75, 0, 0, kCaptionFont},
    Control{"Label3", 4, 107, 0, 0, kCaptionFont},
    Control{"Label4", 4, 139, 0, 0, kCaptionFont},
    Control{"Image4", 5, 234, 471, 65, kWindowFont},
    Control{"Label9", 220, 303, 0, 0, kSmallPrintFont},
    Control{"Label7", 4, 303, 0, 0, kSmallPrintFont},
    Control{"Label10", 4, 325, 0, 0, kSmallPrintFont},
    Control{"Image3", 5, 234, 469, 65, kWindowFont},
    Control{"Image1", 5, 346, 468, 60, kWindowFont},
    Control{"Image6", 5, 346, 468, 60, kWindowFont},
    Control{"Label11", 488, 124, 0, 0, kSmallPrintFont, 157},
    Control{"lblFormulas", 8, 203, 0, 0, kFormulaFont},
    Control{"ComboBox1", 248, 40, 145, 21, kWindowFont},
    Control{"ComboBox2", 248, 72, 145, 21, kWindowFont},
    Control{"ComboBox3", 248, 104, 145, 21, kWindowFont},
    Control{"ComboBox4", 248, 136, 145, 21, kWindowFont},
    Control{"cmdCalcular", 116, 171, 75, 25, kWindowFont},
    Control{"Edit1", 120, 40, 121, 21, kWindowFont},
    Control{"Edit2", 120, 72, 121, 21, kWindowFont},
    Control{"Edit3", 120, 104, 121, 21, kWindowFont},
    Control{"Edit4", 120, 136, 121, 21, kWindowFont},
    Control{"cmdBorrar", 212, 171, 85, 25, kWindowFont},
};

// The control of that name, found while compiling: a name not in the table does not compile.
consteval const Control& Find(std::string_view name) {
    for (const Control& control : kControls) {
        if (control.name == name) return control;
    }
    throw "no control of that name in the layout";
}

}  // namespace tarvenic::layout
