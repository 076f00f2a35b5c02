// The page's module: the calculator's panel and rules, and the texts they produce, exported to
// the page's JavaScript as plain C functions over UTF-8 strings. The page only moves text between
// its controls and these functions.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <string>

#include "core/calculator.h"
#include "core/number_text.h"
#include "core/units.h"

namespace {

using namespace tarvenic;

Calculator session;
ByQuantity<std::string> fields{{{"0", "0", "0", "0"}}};  // the fields' texts as the page gave them last
Outcome last;                                            // the outcome of the last event

bool IsRow(int row) { return row >= 0 && row < static_cast<int>(kQuantityCount); }
Quantity RowQuantity(int row) { return kQuantities[static_cast<std::size_t>(row)]; }
FieldTexts Fields() { return {{{fields.values[0], fields.values[1], fields.values[2], fields.values[3]}}}; }

}  // namespace

extern "C" {

// The decimal separator from the text the browser's language gives for it.
EMSCRIPTEN_KEEPALIVE void tv_set_decimal_text(const char* text) {
    session.SetDecimalSeparator(DecimalSeparator::FromLocaleText(text));
}

// A field's text, as the page's control holds it, before a rule reads it.
EMSCRIPTEN_KEEPALIVE void tv_set_field(int row, const char* text) {
    if (IsRow(row)) fields[RowQuantity(row)] = text;
}

EMSCRIPTEN_KEEPALIVE const char* tv_field(int row) {
    return IsRow(row) ? session.Row(RowQuantity(row)).text.c_str() : "";
}

EMSCRIPTEN_KEEPALIVE int tv_unit(int row) {
    return IsRow(row) ? static_cast<int>(session.Row(RowQuantity(row)).unit) : 0;
}

EMSCRIPTEN_KEEPALIVE void tv_first_show() { last = session.FirstShown(Fields()); }

EMSCRIPTEN_KEEPALIVE void tv_leave_field(int row) {
    if (IsRow(row)) last = session.FieldLeft(RowQuantity(row), fields[RowQuantity(row)]);
}

// The row's list has taken item `item`. Returns 1 when the change failed: tv_message() is then the
// error report, and tv_unit() the item of the unit in force.
EMSCRIPTEN_KEEPALIVE int tv_change_unit(int row, int item) {
    if (!IsRow(row) || item < 0 || item >= static_cast<int>(kUnitsPerList)) return 0;
    last = session.UnitChosen(RowQuantity(row), static_cast<std::size_t>(item), fields[RowQuantity(row)]);
    return last.kind == OutcomeKind::Error ? 1 : 0;
}

// "Calcular": 0 when solved (tv_formula_line, tv_announcement), 1 for a notice and 2 for an error
// report (tv_message); with 1 and 2 nothing changed.
EMSCRIPTEN_KEEPALIVE int tv_solve() {
    last = session.Calculate(Fields());
    return static_cast<int>(last.kind);
}

EMSCRIPTEN_KEEPALIVE void tv_clear() { last = session.ClearValues(); }

EMSCRIPTEN_KEEPALIVE const char* tv_message() { return last.boxText.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* tv_formula_line() { return session.FormulaLine().c_str(); }
EMSCRIPTEN_KEEPALIVE const char* tv_announcement() { return last.spoken.c_str(); }

// A tick of the upper pair's timer (0) or of the lower pair's (1); tv_banners() then gives which
// pictures show: bit 0 the upper pair's first, 1 its second, 2 the lower pair's first, 3 its second.
EMSCRIPTEN_KEEPALIVE void tv_banner_tick(int timer) {
    if (timer == 0 || timer == 1) last = session.BannerTimerTicked(static_cast<BannerTimer>(timer));
}

EMSCRIPTEN_KEEPALIVE int tv_banners() {
    const BannerFlags& banners = session.Banners();
    return (banners.upperFirst ? 1 : 0) | (banners.upperSecond ? 2 : 0) | (banners.lowerFirst ? 4 : 0) |
           (banners.lowerSecond ? 8 : 0);
}

EMSCRIPTEN_KEEPALIVE int tv_banner_interval(int timer) {
    return BannerInterval(timer == 0 ? BannerTimer::Upper : BannerTimer::Lower);
}

}  // extern "C"
