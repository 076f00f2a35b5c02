// The solve command written the way a programmer would without the core: each text read by strtold
// into the processor's long double (the x87 format on x86, binary64 on 32-bit ARM, binary128 on
// 64-bit ARM), the two missing quantities worked out in long double, each result written with
// snprintf("%.9Lg"). The yardstick of the benchmarks, not a part of the program: it rounds as the
// processor does, with a decimal point only, and reports no fault but a result that is not finite.
#pragma once

#include <string>

#include "core/panel.h"

namespace tarvenic::bench {

// Reads and writes the panel's texts as Solve does: returns false, changing nothing, unless exactly
// two values are given and every result is finite; else writes the four texts in their rows' units
// and sets `formulaLine` to the same line Solve returns.
//   R "10" (kΩ), E "5", I "0" (mA), W "0" (mW) -> "10" "5" "0.5" "2.5",
//   "Fórmulas utilizadas: I = E / R   W = (E^2) / R   "
bool LibrarySolve(QuantityPanel& panel, std::string& formulaLine);

}  // namespace tarvenic::bench
