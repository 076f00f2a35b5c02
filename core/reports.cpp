#include "core/reports.h"

#include "core/window_texts.h"

namespace tarvenic {

std::string ErrorReportText(std::string_view message) {
    std::string text(message);
    // A UTF-8 sequence of more than one byte ends in a continuation byte (0x80 to 0xBF): always above 46.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

std::string ResultAnnouncement(const QuantityPanel& panel, const SolveResult& result) {
    std::string spoken;
    for (const Quantity quantity : kQuantities) {
        if (!result.computed[quantity]) continue;
        const QuantityRow& row = panel.rows[quantity];
        spoken.append(texts::kRowCaptions[quantity])
            .append(": ")
            .append(row.text)
            .append(" ")
            .append(kUnitLists[quantity].items[row.unit].label)
            .append(". ");
    }
    const std::string_view formulas = result.formulaLine;
    const std::size_t end = formulas.find_last_not_of(' ');
    spoken.append(formulas.substr(0, end == std::string_view::npos ? 0 : end + 1));
    return spoken;
}

}  // namespace tarvenic
