// What the core's benchmarks work on: the texts a field holds, results across the magnitudes a
// panel shows, and the panel a user leaves before pressing "Calcular". Shared by core_bench (times)
// and core_instructions (instruction counts), so that both measure the same work.
#pragma once

#include <array>
#include <string_view>

#include "core/panel.h"

namespace tarvenic::bench {

// Texts a quantity field holds. String literals, so each view is also a NUL-terminated C string.
inline constexpr std::array<std::string_view, 6> kFieldTexts{"0",    "2.2",    "0.000125", "123456789012",
                                                             "1e-9", "-47.5E3"};

// Results across the magnitudes a panel shows, plus the extremes of the format, as texts: read by
// the core for its side and by strtold into the compiler's long double for the library's side.
inline constexpr std::array<const char*, 11> kValueTexts{
    "0",          "1",    "-2.5",   "1234.5", "3.14285714285714285714", "0.000333333333333333333", "1.5e-7",
    "1234567890", "1e20", "1e-100", "1e4000"};

// 10 kOhm and 5 V, current in mA and power in mW still to be worked out (they come out as "0.5" and
// "2.5").
inline QuantityPanel FieldPanel() {
    QuantityPanel panel;
    panel.rows[Quantity::R] = {"10", 3};
    panel.rows[Quantity::E] = {"5", 0};
    panel.rows[Quantity::I] = {"0", -3};
    panel.rows[Quantity::W] = {"0", -3};
    return panel;
}

}  // namespace tarvenic::bench
