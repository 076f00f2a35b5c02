// Build tool: writes the page from its template, each {{name}} replaced by the core's text of that
// name, escaped for HTML. {{units:N}} gives the options of row N's unit list: each shows the item's
// label, the part of the item's text that the window's lists show.
//   page_texts TEMPLATE OUTPUT
// Exit code 0, 1 when a file cannot be read or written or a name is unknown, 2 on a wrong command line.
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "core/banners.h"
#include "core/units.h"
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: page_texts TEMPLATE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "page_texts: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string page = buffer.str();
    std::string out;
    std::size_t at = 0;
    for (std::size_t open; (open = page.find("{{", at)) != std::string::npos;) {
        const std::size_t close = page.find("}}", open);
        if (close == std::string::npos) break;
        out.append(page, at, open - at);
        const std::string name = page.substr(open + 2, close - open - 2);
        if (name.rfind("units:", 0) == 0 && name.size() == 7 && name[6] >= '0' && name[6] <= '3') {
            out += UnitOptions(kQuantities[static_cast<std::size_t>(name[6] - '0')]);
        } else if (const auto found = Texts().find(name); found != Texts().end()) {
            out += Escaped(found->second);
        } else {
            std::fprintf(stderr, "page_texts: no text named %s\n", name.c_str());
            return 1;
        }
        at = close + 2;
    }
    out.append(page, at, std::string::npos);
    std::ofstream(argv[2], std::ios::binary) << out;
    return 0;
}
