// The calculator session: the state behind one window or one page, and every rule a user's event
// applies to it. Front ends hold no rule and no state of their own; they are adapters.
//
// The road of a request, e.g. a press of Calcular:
//   1. The front end's handler reads what its controls hold: the four fields' texts (as typed, any
//      character included, NUL too) and, when the press came while a field held the focus, which.
//   2. It makes one call: Calculate(texts, focused). The session takes the texts into its rows,
//      leaves the focused field first (LeaveField's rule), then solves (core/solve.h) with its own
//      decimal separator.
//   3. The call returns an Outcome, a plain value: its kind (done, a notice, an error), the box's
//      text, the rows to write back, the new formula line, what a screen reader is told, whether the
//      banners changed. Nothing is thrown: a number that does not read, an overflow, even a failed
//      allocation comes back as an error outcome with its report's text.
//   4. The front end writes back what the outcome names (Row(q) for a row's text and unit item,
//      Banners() for the pictures) and opens the box it names: a notice ("Information") or an error
//      report (captioned with the application's title).
// The window (ui/main_window_rows.cpp) makes these calls directly; the page makes them through its
// module (web/binding.cpp) and its wrapper (web/site/core.js), one call across the boundary per event.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/banners.h"
#include "core/number_text.h"
#include "core/panel.h"
#include "core/units.h"

namespace tarvenic {

enum class OutcomeKind : std::uint8_t {
    Done,    // the event ran its rule; nothing to show in a box
    Notice,  // the information box shows `boxText` (the solve's notices); nothing else changed
    Error,   // the error box shows `boxText`, the error's report (ErrorReportText of its message)
};

// What an event hands back to the front end.
struct Outcome {
    OutcomeKind kind = OutcomeKind::Done;
    std::string boxText{};                     // with Notice and Error; empty with Done
    ByQuantity<bool> rowsChanged{};            // the rows to write back from Row(): text and unit item
    std::optional<std::string> formulaLine{};  // the formula line to show, when a solve set a new one
    std::string spoken{};                      // what a screen reader is told; empty when nothing
    bool bannersChanged = false;               // the banner pictures to show changed (Banners())

    bool operator==(const Outcome&) const = default;
};

// The four fields' texts as a front end's controls hold them, UTF-8.
using FieldTexts = ByQuantity<std::string_view>;

class Calculator {
public:
    // The window as it opens: every text "0", every list on its base unit, separator ".".
    Calculator() = default;

    // --- Settings -------------------------------------------------------------------------------

    // The separator that later events read and write numbers with; the front end reads it from the
    // user's locale (DecimalSeparator::FromLocaleText) and sets it again when the locale changes.
    void SetDecimalSeparator(DecimalSeparator separator) { separator_ = separator; }
    DecimalSeparator Separator() const { return separator_; }

    // --- The user's events ----------------------------------------------------------------------

    // The window's first show: the texts as given, every list on its base unit and every exponent 0
    // (nothing is converted); the banners as they start. Every row and the banners changed.
    Outcome FirstShown(const FieldTexts& texts);

    // Leaving a field, whose control holds `text`: a text that is empty or holds only blanks (codes 0
    // to 32), or that ParseNumber rejects, becomes "0"; any other text stays exactly as typed.
    //   "" -> "0"   " \t" -> "0"   "abc" -> "0"   "5\0" "9" -> "0"   " 007 " -> " 007 "   "1e5000" -> "0"
    // Always Done; the row changed.
    Outcome FieldLeft(Quantity quantity, std::string_view text);

    // The row's unit list has taken item `item` while its field holds `text`. The number is rescaled
    // from the exponent in force to the item's and written again; the exponent follows:
    //   E "5" in V, item mV chosen -> "5000", exponent -3;  then item V chosen -> "5", exponent 0
    //   R "123.456789012" in ohm, item K Ohms chosen -> "0.123456789", exponent 3
    // When the text is not a number (EConvertError) or the rescale overflows (EOverflow), the text and
    // the exponent stay, the list goes back to the item of the exponent in force, and the outcome is
    // the error. An item beyond the list changes nothing. The row changed, in every case.
    Outcome UnitChosen(Quantity quantity, std::size_t item, std::string_view text);

    // "Calcular", the fields holding `texts`. A press that came while field `focused` held the focus
    // leaves that field first (FieldLeft's rule). Then the solve (core/solve.h): with two values
    // given, Done with every row changed, the new formula line and what is spoken (ResultAnnouncement);
    // else the solve's notice, or the error's report, and only the field left may have changed.
    //   R "10", E "5" -> Done, I "0.5", W "2.5", "Fórmulas utilizadas: I = E / R   W = (E^2) / R   "
    //   R "10" alone -> Notice "Debe completar dos valores para calcular los restantes"
    Outcome Calculate(const FieldTexts& texts, std::optional<Quantity> focused = std::nullopt);

    // "Borrar valores": every list on its base unit, every exponent 0, every text "0"; nothing is
    // converted and the formula line stays. Leaving a focused field first would change nothing.
    // Done; every row changed.
    Outcome ClearValues();

    // A tick of one of the banner timers (BannerInterval gives their periods). Done; the banners
    // changed.
    Outcome BannerTimerTicked(BannerTimer timer);

    // The front end's clock reads `elapsedMs` after the first show, for a front end whose timers
    // could not tick all along (a page its browser hid): the banners as the timers would have set
    // them by then (BannersAt); NextBannerTick gives when to read the clock again. Done; the banners
    // changed.
    Outcome BannerClockRead(std::int64_t elapsedMs);

    // The user asks for reduced motion: the banners rest on their first pictures, whatever the
    // timers had set. Done; the banners changed.
    Outcome BannersRested();

    // --- What the front end writes back ---------------------------------------------------------

    const QuantityRow& Row(Quantity quantity) const { return panel_.rows[quantity]; }
    const QuantityPanel& Panel() const { return panel_; }
    const BannerFlags& Banners() const { return banners_; }
    const std::string& FormulaLine() const { return formulaLine_; }  // empty before the first result

private:
    void LeaveField(QuantityRow& row) const;
    Outcome ErrorOutcome(std::string_view message) const;

    QuantityPanel panel_;
    DecimalSeparator separator_;
    BannerFlags banners_;
    std::string formulaLine_;
};

}  // namespace tarvenic
