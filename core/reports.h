// What the front ends show and announce after a rule of the core: the error report's text and the
// words a screen reader speaks after a solve.
#pragma once

#include <string>
#include <string_view>

#include "core/panel.h"
#include "core/solve.h"

namespace tarvenic {

// The text of an error report: the message, with a full stop added when its last character's code
// is above that of "." (46); an empty message, or one that ends in ".", ")", a blank or any other
// character up to code 46, is shown as it is. The last character is the last UTF-8 sequence.
//   "Floating point overflow" -> "Floating point overflow."   "a)" -> "a)"   "" -> ""
std::string ErrorReportText(std::string_view message);

// What a screen reader speaks after a solve: each computed row's caption, value and unit label,
// then the formula line without its trailing blanks, joined by ". ":
//   "(I) Corriente: 0.5 A (Ampere). (W) Potencia: 2.5 W (Watt). Fórmulas utilizadas: I = E / R   W = (E^2) /
//   R"
std::string ResultAnnouncement(const QuantityPanel& panel, const SolveResult& result);

}  // namespace tarvenic
