// The page's module: one calculator session (core/calculator.h) behind plain C functions, one for
// each of the user's events, which web/site/core.js wraps. Their names are those of web/exports.txt.
//
// Texts come in through the input area (tv_input), UTF-8, one after the other, each with its length
// as an argument: a NUL is a character like any other. Each event returns the address of its
// outcome's record, valid until the next call:
//   byte 0      the kind: 0 done, 1 notice, 2 error (OutcomeKind)
//   byte 1      bit q set: row q changed (R, E, I, W)
//   byte 2      bit b set: banner b shows (Banner order); meaningful when byte 3 has bit 1
//   byte 3      bit 0: a new formula line; bit 1: the banners changed
//   bytes 4..7  the unit item of each row
//   bytes 8..35 seven little-endian 32-bit lengths: box text, formula line, spoken, the four rows'
//               texts (0 for a row that did not change)
//   then the seven texts' bytes, in that order
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator.h"

namespace {

using namespace tarvenic;

Calculator session;
std::vector<char> input(1024);
std::string record;

std::string_view InputText(std::size_t offset, int length) {
    const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : 0;
    if (offset > input.size() || size > input.size() - offset) return {};
    return {input.data() + offset, size};
}

// The four texts laid one after the other from the start of the input area.
FieldTexts InputTexts(int r, int e, int i, int w) {
    FieldTexts texts;
    std::size_t offset = 0;
    const int lengths[] = {r, e, i, w};
    for (std::size_t q = 0; q < kQuantityCount; ++q) {
        texts.values[q] = InputText(offset, lengths[q]);
        offset += texts.values[q].size();
    }
    return texts;
}

bool IsRow(int row) { return row >= 0 && row < static_cast<int>(kQuantityCount); }
Quantity RowQuantity(int row) { return kQuantities[static_cast<std::size_t>(row)]; }

void PutLength(std::size_t at, std::size_t length) {
    for (int byte = 0; byte < 4; ++byte) record[at + byte] = static_cast<char>((length >> (8 * byte)) & 0xFF);
}

const char* Record(const Outcome& outcome) {
    const std::string& formula = outcome.formulaLine ? *outcome.formulaLine : std::string();
    std::string_view texts[7] = {outcome.boxText, formula, outcome.spoken};
    unsigned rows = 0, banners = 0;
    for (std::size_t q = 0; q < kQuantityCount; ++q) {
        if (!outcome.rowsChanged.values[q]) continue;
        rows |= 1u << q;
        texts[3 + q] = session.Row(kQuantities[q]).text;
    }
    for (std::size_t b = 0; b < kBannerCount; ++b) {
        if (session.Banners().Shows(static_cast<Banner>(b))) banners |= 1u << b;
    }
    record.assign(36, '\0');
    record[0] = static_cast<char>(outcome.kind);
    record[1] = static_cast<char>(rows);
    record[2] = static_cast<char>(banners);
    record[3] = static_cast<char>((outcome.formulaLine ? 1 : 0) | (outcome.bannersChanged ? 2 : 0));
    for (std::size_t q = 0; q < kQuantityCount; ++q)
        record[4 + q] = static_cast<char>(session.Row(kQuantities[q]).unit);
    for (std::size_t t = 0; t < 7; ++t) {
        PutLength(8 + 4 * t, texts[t].size());
        record.append(texts[t]);
    }
    return record.data();
}

}  // namespace

extern "C" {

// The input area, at least `size` bytes; its address stays until a larger one is asked for.
EMSCRIPTEN_KEEPALIVE char* tv_input(int size) {
    if (size > 0 && static_cast<std::size_t>(size) > input.size())
        input.resize(static_cast<std::size_t>(size));
    return input.data();
}

// The decimal separator from the text (in the input area) that the browser's language gives for it.
// Returns the separator now in force, as a Unicode code point.
EMSCRIPTEN_KEEPALIVE int tv_set_decimal_separator(int length) {
    session.SetDecimalSeparator(DecimalSeparator::FromLocaleText(InputText(0, length)));
    return static_cast<int>(session.Separator().Character());
}

EMSCRIPTEN_KEEPALIVE const char* tv_first_show(int r, int e, int i, int w) {
    return Record(session.FirstShown(InputTexts(r, e, i, w)));
}

EMSCRIPTEN_KEEPALIVE const char* tv_field_left(int row, int length) {
    if (!IsRow(row)) return Record({});
    return Record(session.FieldLeft(RowQuantity(row), InputText(0, length)));
}

EMSCRIPTEN_KEEPALIVE const char* tv_unit_chosen(int row, int item, int length) {
    if (!IsRow(row) || item < 0) return Record({});
    return Record(session.UnitChosen(RowQuantity(row), static_cast<std::size_t>(item), InputText(0, length)));
}

// `focused`: the row whose field held the focus at the press, or -1.
EMSCRIPTEN_KEEPALIVE const char* tv_calculate(int r, int e, int i, int w, int focused) {
    return Record(session.Calculate(InputTexts(r, e, i, w),
                                    IsRow(focused) ? std::optional(RowQuantity(focused)) : std::nullopt));
}

EMSCRIPTEN_KEEPALIVE const char* tv_clear() { return Record(session.ClearValues()); }

// The banners by the page's clock, `elapsed` ms after the first show (a JavaScript number: whole
// milliseconds are taken), and when to read the clock again. The page's timers rest while it is
// hidden, so it reads a clock rather than counting ticks.
EMSCRIPTEN_KEEPALIVE const char* tv_banner_clock(double elapsed) {
    return Record(session.BannerClockRead(static_cast<std::int64_t>(elapsed)));
}

EMSCRIPTEN_KEEPALIVE double tv_next_banner_tick(double elapsed) {
    return static_cast<double>(NextBannerTick(static_cast<std::int64_t>(elapsed)));
}

EMSCRIPTEN_KEEPALIVE const char* tv_banners_rested() { return Record(session.BannersRested()); }

}  // extern "C"
