// The page's module: the calculator's panel and rules, and the texts they produce, exported to
// the page's JavaScript as plain C functions over UTF-8 strings. The page only moves text between
// its controls and these functions.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <string>

#include "core/banner_rotation.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/panel.h"
#include "core/reports.h"
#include "core/solve.h"
#include "core/units.h"

namespace {

using namespace tarvenic;

QuantityPanel panel;
BannerFlags banners;
std::string message;      // the last notice or error report
std::string formulaLine;  // the formula line of the last solve
std::string announcement;

bool IsRow(int row) { return row >= 0 && row < static_cast<int>(kQuantityCount); }
Quantity RowQuantity(int row) { return kQuantities[static_cast<std::size_t>(row)]; }

// The text of the report of an error the rules raised.
void KeepReport(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        message = ErrorReportText(e.Message());
    } catch (const std::exception& e) {
        message = ErrorReportText(e.what());
    }
}

}  // namespace

extern "C" {

// The decimal separator from the text the browser's language gives for it.
EMSCRIPTEN_KEEPALIVE void tv_set_decimal_text(const char* text) {
    SetDecimalSeparator(DecimalSeparatorFromLocaleText(text));
}

// A field's text, as the page's control holds it, before a rule reads it.
EMSCRIPTEN_KEEPALIVE void tv_set_field(int row, const char* text) {
    if (IsRow(row)) panel.rows[RowQuantity(row)].text = text;
}

EMSCRIPTEN_KEEPALIVE const char* tv_field(int row) {
    return IsRow(row) ? panel.rows[RowQuantity(row)].text.c_str() : "";
}

EMSCRIPTEN_KEEPALIVE int tv_unit(int row) {
    return IsRow(row) ? static_cast<int>(panel.rows[RowQuantity(row)].unit) : 0;
}

EMSCRIPTEN_KEEPALIVE void tv_first_show() { SelectDefaultUnits(panel); }

EMSCRIPTEN_KEEPALIVE void tv_leave_field(int row) {
    if (IsRow(row)) LeaveField(panel.rows[RowQuantity(row)]);
}

// The row's list has taken item `item`. Returns 1 when the change failed: tv_message() is then the
// error report, and tv_unit() the item of the unit in force.
EMSCRIPTEN_KEEPALIVE int tv_change_unit(int row, int item) {
    if (!IsRow(row) || item < 0 || item >= static_cast<int>(kUnitsPerList)) return 0;
    QuantityRow& changed = panel.rows[RowQuantity(row)];
    changed.unit = static_cast<std::size_t>(item);
    const std::exception_ptr error = ChangeUnit(changed, RowQuantity(row));
    if (!error) return 0;
    KeepReport(error);
    return 1;
}

// "Calcular": 0 when solved (tv_formula_line, tv_announcement), 1 for a notice and 2 for an error
// report (tv_message); with 1 and 2 nothing changed.
EMSCRIPTEN_KEEPALIVE int tv_solve() {
    QuantityPanel solved = panel;
    try {
        const SolveResult result = Solve(solved);
        if (result.notice) {
            message = *result.notice;
            return 1;
        }
        panel = solved;
        formulaLine = result.formulaLine;
        announcement = ResultAnnouncement(panel, result);
        return 0;
    } catch (...) {
        KeepReport(std::current_exception());
        return 2;
    }
}

EMSCRIPTEN_KEEPALIVE void tv_clear() { Clear(panel); }

EMSCRIPTEN_KEEPALIVE const char* tv_message() { return message.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* tv_formula_line() { return formulaLine.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* tv_announcement() { return announcement.c_str(); }

// A tick of the upper pair's timer (0) or of the lower pair's (1); tv_banners() then gives which
// pictures show: bit 0 the upper pair's first, 1 its second, 2 the lower pair's first, 3 its second.
EMSCRIPTEN_KEEPALIVE void tv_banner_tick(int timer) {
    if (timer == 0) banners.SwapUpperPair();
    if (timer == 1) banners.FollowWithLowerPair();
}

EMSCRIPTEN_KEEPALIVE int tv_banners() {
    return (banners.upperFirst ? 1 : 0) | (banners.upperSecond ? 2 : 0) | (banners.lowerFirst ? 4 : 0) |
           (banners.lowerSecond ? 8 : 0);
}

EMSCRIPTEN_KEEPALIVE int tv_banner_interval(int timer) {
    return timer == 0 ? BannerFlags::kUpperInterval : BannerFlags::kLowerInterval;
}

}  // extern "C"
