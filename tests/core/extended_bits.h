// The bits of extended values as the tests, core_tables and the fuzzers print and compare them. Plain
// C++ with no test framework, so that every one of those programs can include it.
#pragma once

#include <compare>
#include <cstdio>
#include <string>

#include "core/extended.h"

namespace tarvenic::testing {

// The same sign, exponent and significand.
inline bool SameBits(Extended a, Extended b) {
    return a.SignAndExponent() == b.SignAndExponent() && a.Significand() == b.Significand();
}

// The fields in hexadecimal, which show every bit and the sign of zero: "3FFF:8000000000000000".
inline std::string Hex(Extended x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04X:%016llX", static_cast<unsigned>(x.SignAndExponent()),
                  static_cast<unsigned long long>(x.Significand()));
    return buffer;
}

// An ordering as a number, the code x87::Compare gives: -1 less, 0 equal, 1 greater, 2 unordered.
inline int OrderCode(std::partial_ordering order) {
    if (order < 0) return -1;
    if (order > 0) return 1;
    if (order == 0) return 0;
    return 2;
}

}  // namespace tarvenic::testing
