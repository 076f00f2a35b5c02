// Build tool: writes a file of the site from its template, each {{name}} replaced by the core's text
// of that name, escaped for HTML. Besides the texts:
//   {{units:N}}      the options of row N's unit list: each shows the item's label, the part of the
//                    item's text that the window's lists show
//   {{size:NAME}}    the width and height attributes of the picture NAME, from the window's layout
//   {{window-font}}  the window font as a CSS font value
//   {{fonts}}        a CSS rule per control of the layout in a font other than the window font
//   {{places}}       a CSS rule per control of the layout: its place, and its size where it has one
//   {{canvas-width}}, {{canvas-height}}, {{client-width}}, {{canvas-margin}}: the page window's sizes
//   {{policy}}       the Content-Security-Policy of POLICY_FILE (one directive a line, # for
//                    comments), less the directives a <meta> element cannot carry
//   page_texts TEMPLATE OUTPUT [POLICY_FILE]
//   page_texts --layout OUTPUT      the layout as JSON, for the page's tests
// Exit code 0, 1 when a file cannot be read or written or a name is unknown, 2 on a wrong command line.
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "core/banners.h"
#include "core/units.h"
#include "core/window_layout.h"
#include "core/window_texts.h"

namespace {

using namespace tarvenic;

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string UnitOptions(Quantity quantity) {
    std::string out;
    const UnitList& list = kUnitLists[quantity];
    for (std::size_t item = 0; item < kUnitsPerList; ++item) {
        out += "<option value=\"" + std::to_string(item) + "\"";
        if (item == list.defaultItem) out += " selected";
        out += ">" + Escaped(list.items[item].label) + "</option>";
    }
    return out;
}

const std::map<std::string_view, std::string_view>& Texts() {
    static const std::map<std::string_view, std::string_view> texts = [] {
        std::map<std::string_view, std::string_view> named{
            {"title", texts::kApplicationTitle},
            {"caption", texts::kWindowCaption},
            {"description", texts::kWindowDescription},
            {"heading", texts::kHeading},
            {"publisher", texts::kPublisher},
            {"logo", texts::kLogoDescription},
            {"caption:0", texts::kRowCaptions[Quantity::R]},
            {"caption:1", texts::kRowCaptions[Quantity::E]},
            {"caption:2", texts::kRowCaptions[Quantity::I]},
            {"caption:3", texts::kRowCaptions[Quantity::W]},
            {"list:0", texts::kUnitListNames[Quantity::R]},
            {"list:1", texts::kUnitListNames[Quantity::E]},
            {"list:2", texts::kUnitListNames[Quantity::I]},
            {"list:3", texts::kUnitListNames[Quantity::W]},
            {"calculate", texts::kCalculate},
            {"calculate-description", texts::kCalculateDescription},
            {"clear", texts::kClear},
            {"clear-description", texts::kClearDescription},
            {"formulas-description", texts::kFormulaLineDescription},
            {"contact", texts::kContact},
            {"copyright", texts::kCopyright},
            {"visit", texts::kVisit},
            {"advertisement", texts::kAdvertisement},
            {"notice-caption", texts::kNoticeCaption},
            {"ok", texts::kOk},
        };
        // "banner:upper-a" for the picture banner-upper-a: the words it prints.
        static const auto bannerKeys = [] {
            constexpr std::string_view kPicturePrefix = "banner-";
            std::array<std::string, kBannerCount> keys;
            for (std::size_t b = 0; b < kBannerCount; ++b)
                keys[b] = "banner:" + std::string(kBannerPictures[b].picture.substr(kPicturePrefix.size()));
            return keys;
        }();
        for (std::size_t b = 0; b < kBannerCount; ++b) named[bannerKeys[b]] = kBannerPictures[b].description;
        return named;
    }();
    return texts;
}

// The page's font stacks: the typeface the layout was drawn with, the fonts the desktop program uses
// for it elsewhere, and the generic family.
std::string_view Families(layout::Typeface typeface) {
    switch (typeface) {
        case layout::Typeface::Serif:
            return "\"Times New Roman\", \"Liberation Serif\", serif";
        case layout::Typeface::Sans:
            return "Arial, \"Liberation Sans\", sans-serif";
        case layout::Typeface::Window:
            break;
    }
    return "\"MS Sans Serif\", \"Microsoft Sans Serif\", \"DejaVu Sans\", sans-serif";
}

std::string CssFont(const layout::Font& font) {
    return std::string(font.bold ? "bold " : "") + std::to_string(font.pixelSize) + "px " +
           std::string(Families(font.typeface));
}

bool SameFont(const layout::Font& a, const layout::Font& b) {
    return a.typeface == b.typeface && a.pixelSize == b.pixelSize && a.bold == b.bold;
}

std::string Px(int pixels) { return std::to_string(pixels) + "px"; }

std::string FontRules() {
    std::string out;
    for (const layout::Control& control : layout::kControls) {
        if (SameFont(control.font, layout::kWindowFont)) continue;
        out += "#" + std::string(control.name) + " { font: " + CssFont(control.font) + "; }\n";
    }
    if (!out.empty()) out.pop_back();  // the template's line ends the last rule
    return out;
}

std::string PlaceRules() {
    std::string out;
    for (const layout::Control& control : layout::kControls) {
        out +=
            "  #" + std::string(control.name) + " { left: " + Px(control.x) + "; top: " + Px(control.y) + ";";
        if (control.width > 0)
            out += " width: " + Px(control.width) + "; height: " + Px(control.height) + ";";
        if (control.wrapWidth > 0) out += " width: " + Px(control.wrapWidth) + ";";
        out += " }\n";
    }
    if (!out.empty()) out.pop_back();  // the template's line ends the last rule
    return out;
}

std::optional<std::string> PictureSize(std::string_view name) {
    for (const layout::Control& control : layout::kControls) {
        if (control.name == name && control.width > 0) {
            return "width=\"" + std::to_string(control.width) + "\" height=\"" +
                   std::to_string(control.height) + "\"";
        }
    }
    return std::nullopt;
}

// The page window's sizes: the canvas, the client area (the desktop window's outer width less a
// 1-pixel border each side) and the room right of the canvas.
std::optional<std::string> LayoutValue(std::string_view name) {
    const int client = layout::kWindowOuterSize.width - 2;
    if (name == "canvas-width") return Px(layout::kCanvasSize.width);
    if (name == "canvas-height") return Px(layout::kCanvasSize.height);
    if (name == "client-width") return Px(client);
    if (name == "canvas-margin") return Px(client - layout::kCanvasSize.width);
    return std::nullopt;
}

std::optional<std::string> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (!in) return std::nullopt;
    return buffer.str();
}

// The directives of the policy file joined as a header's value, less those that only a header can
// carry (a browser warns of them in a <meta> element).
std::string MetaPolicy(const std::string& file) {
    std::string out;
    std::istringstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string directive = line.substr(0, line.find(' '));
        if (directive == "frame-ancestors" || directive == "report-uri" || directive == "sandbox") continue;
        out += (out.empty() ? "" : "; ") + line;
    }
    return out;
}

std::string LayoutJson() {
    const auto font = [](const layout::Font& f) {
        const char* typefaces[] = {"window", "serif", "sans"};
        return std::string("{\"typeface\": \"") + typefaces[static_cast<int>(f.typeface)] +
               "\", \"pixelSize\": " + std::to_string(f.pixelSize) +
               ", \"bold\": " + (f.bold ? "true" : "false") + "}";
    };
    std::string out = "{\n  \"window\": {\"x\": " + std::to_string(layout::kWindowX) +
                      ", \"y\": " + std::to_string(layout::kWindowY) +
                      ", \"width\": " + std::to_string(layout::kWindowOuterSize.width) +
                      ", \"height\": " + std::to_string(layout::kWindowOuterSize.height) + "},\n" +
                      "  \"canvas\": {\"width\": " + std::to_string(layout::kCanvasSize.width) +
                      ", \"height\": " + std::to_string(layout::kCanvasSize.height) + "},\n" +
                      "  \"windowFont\": " + font(layout::kWindowFont) + ",\n  \"controls\": [\n";
    for (const layout::Control& c : layout::kControls) {
        out += "    {\"name\": \"" + std::string(c.name) + "\", \"x\": " + std::to_string(c.x) +
               ", \"y\": " + std::to_string(c.y) + ", \"width\": " + std::to_string(c.width) +
               ", \"height\": " + std::to_string(c.height) +
               ", \"wrapWidth\": " + std::to_string(c.wrapWidth) + ", \"font\": " + font(c.font) + "}";
        out += &c == &layout::kControls.back() ? "\n" : ",\n";
    }
    return out + "  ]\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--layout") {
        std::ofstream out(argv[2], std::ios::binary);
        out << LayoutJson();
        return out ? 0 : 1;
    }
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr,
                     "usage: page_texts TEMPLATE OUTPUT [POLICY_FILE] | page_texts --layout OUTPUT\n");
        return 2;
    }
    const std::optional<std::string> read = ReadFile(argv[1]);
    if (!read) {
        std::fprintf(stderr, "page_texts: cannot read %s\n", argv[1]);
        return 1;
    }
    std::optional<std::string> policy;
    if (argc == 4 && !(policy = ReadFile(argv[3]))) {
        std::fprintf(stderr, "page_texts: cannot read %s\n", argv[3]);
        return 1;
    }
    const std::string& page = *read;
    std::string out;
    std::size_t at = 0;
    for (std::size_t open; (open = page.find("{{", at)) != std::string::npos;) {
        const std::size_t close = page.find("}}", open);
        if (close == std::string::npos) break;
        out.append(page, at, open - at);
        const std::string name = page.substr(open + 2, close - open - 2);
        if (name.rfind("units:", 0) == 0 && name.size() == 7 && name[6] >= '0' && name[6] <= '3') {
            out += UnitOptions(kQuantities[static_cast<std::size_t>(name[6] - '0')]);
        } else if (const auto size =
                       name.rfind("size:", 0) == 0 ? PictureSize(name.substr(5)) : std::nullopt) {
            out += *size;
        } else if (const auto value = LayoutValue(name)) {
            out += *value;
        } else if (name == "window-font") {
            out += CssFont(layout::kWindowFont);
        } else if (name == "fonts") {
            out += FontRules();
        } else if (name == "places") {
            out += PlaceRules();
        } else if (name == "policy" && policy) {
            out += Escaped(MetaPolicy(*policy));
        } else if (const auto found = Texts().find(name); found != Texts().end()) {
            out += Escaped(found->second);
        } else {
            std::fprintf(stderr, "page_texts: no text named %s\n", name.c_str());
            return 1;
        }
        at = close + 2;
    }
    out.append(page, at, std::string::npos);
    std::ofstream written(argv[2], std::ios::binary);
    written << out;
    return written ? 0 : 1;
}
