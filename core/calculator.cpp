#include "core/calculator.h"

#include <algorithm>
#include <exception>

#include "core/arithmetic.h"
#include "core/errors.h"
#include "core/reports.h"
#include "core/solve.h"

namespace tarvenic {

namespace {

// A field's text after Clear or a text that is no number. Assigned with assign(1, '0'), not = "0",
// over which GCC 12 reports a false -Wrestrict on 32-bit targets.
constexpr char kZeroDigit = '0';

bool IsBlankOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// The item of a list whose exponent is `exponent`; every exponent a row can hold names one.
std::size_t ItemWithExponent(Quantity quantity, int exponent) {
    for (std::size_t item = 0; item < kUnitsPerList; ++item) {
        if (ItemExponent(quantity, item) == exponent) return item;
    }
    return kUnitLists[quantity].defaultItem;
}

void SelectDefaultUnits(QuantityPanel& panel) {
    for (const Quantity quantity : kQuantities) {
        panel.rows[quantity].unit = kUnitLists[quantity].defaultItem;
        panel.rows[quantity].unitExponent = 0;
    }
}

constexpr ByQuantity<bool> kEveryRow{{{true, true, true, true}}};

// The message an error report shows: the core's own errors whole (NUL bytes included), any other
// exception by what().
std::string_view MessageOf(const std::exception& e) {
    if (const auto* error = dynamic_cast<const Error*>(&e)) return error->Message();
    return e.what();
}

}  // namespace

void Calculator::LeaveField(QuantityRow& row) const {
    // The blank test comes first, so that a blank decimal separator cannot make blanks a number.
    if (IsBlankOnly(row.text) || !TryParseNumber(row.text, separator_)) row.text.assign(1, kZeroDigit);
}

Outcome Calculator::ErrorOutcome(std::string_view message) const {
    Outcome outcome;
    outcome.kind = OutcomeKind::Error;
    outcome.boxText = ErrorReportText(message);
    return outcome;
}

Outcome Calculator::FirstShown(const FieldTexts& texts) {
    for (const Quantity quantity : kQuantities) panel_.rows[quantity].text = texts[quantity];
    SelectDefaultUnits(panel_);
    Outcome outcome;
    outcome.rowsChanged = kEveryRow;
    outcome.bannersChanged = true;
    return outcome;
}

Outcome Calculator::FieldLeft(Quantity quantity, std::string_view text) {
    QuantityRow& row = panel_.rows[quantity];
    row.text = text;
    LeaveField(row);
    Outcome outcome;
    outcome.rowsChanged[quantity] = true;
    return outcome;
}

Outcome Calculator::UnitChosen(Quantity quantity, std::size_t item, std::string_view text) {
    QuantityRow& row = panel_.rows[quantity];
    row.text = text;
    Outcome outcome;
    if (item < kUnitsPerList) {
        const int newExp = ItemExponent(quantity, item);
        try {
            row.text = FormatNumber(Rescale(ParseNumber(row.text, separator_), row.unitExponent, newExp),
                                    separator_);
            row.unitExponent = static_cast<std::int8_t>(newExp);
            row.unit = item;
        } catch (const std::exception& e) {
            outcome = ErrorOutcome(MessageOf(e));
            row.unit = ItemWithExponent(quantity, row.unitExponent);
        }
    }
    outcome.rowsChanged[quantity] = true;
    return outcome;
}

Outcome Calculator::Calculate(const FieldTexts& texts, std::optional<Quantity> focused) {
    for (const Quantity quantity : kQuantities) panel_.rows[quantity].text = texts[quantity];
    Outcome outcome;
    if (focused) {
        LeaveField(panel_.rows[*focused]);
        outcome.rowsChanged[*focused] = true;
    }
    try {
        // Solve writes the panel only once every value is worked out: a notice or an error leaves it.
        const SolveResult result = Solve(panel_, separator_);
        if (result.notice) {
            outcome.kind = OutcomeKind::Notice;
            outcome.boxText = *result.notice;
            return outcome;
        }
        outcome.rowsChanged = kEveryRow;
        outcome.spoken = ResultAnnouncement(panel_, result);
        formulaLine_ = result.formulaLine;
        outcome.formulaLine = result.formulaLine;
    } catch (const std::exception& e) {
        Outcome error = ErrorOutcome(MessageOf(e));
        error.rowsChanged = outcome.rowsChanged;
        return error;
    }
    return outcome;
}

Outcome Calculator::ClearValues() {
    SelectDefaultUnits(panel_);
    for (QuantityRow& row : panel_.rows) row.text.assign(1, kZeroDigit);
    Outcome outcome;
    outcome.rowsChanged = kEveryRow;
    return outcome;
}

Outcome Calculator::BannerTimerTicked(BannerTimer timer) {
    if (timer == BannerTimer::Upper) banners_.SwapUpperPair();
    if (timer == BannerTimer::Lower) banners_.FollowWithLowerPair();
    Outcome outcome;
    outcome.bannersChanged = true;
    return outcome;
}

Outcome Calculator::BannerClockRead(std::int64_t elapsedMs) {
    banners_ = BannersAt(elapsedMs);
    Outcome outcome;
    outcome.bannersChanged = true;
    return outcome;
}

Outcome Calculator::BannersRested() {
    banners_ = BannerFlags{};
    Outcome outcome;
    outcome.bannersChanged = true;
    return outcome;
}

}  // namespace tarvenic
