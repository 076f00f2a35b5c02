// Prints the bits of every core table and of a fixed sequence of core results, one line each, so
// that the output of two processors can be compared byte for byte:
//   core_tables [FILE [operations]]   (FILE: - for standard output, the default; 20000 operand pairs)
// FILE is written in binary mode, so that a Windows build writes the same line ends.
// Every line is "<what> <inputs> -> <result>" with values as sign-and-exponent:significand in hex.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>

#include "core/arithmetic.h"
#include "core/calculator.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/panel.h"
#include "core/powers_of_ten.h"
#include "core/solve.h"
#include "tests/core/extended_bits.h"
#include "tests/core/extended_operands.h"

namespace {

using tarvenic::Extended;
using tarvenic::testing::Hex;

// Turns a fault into output: the line carries the error's kind name where the bits would stand, so
// two processors must also agree on which operations fail. Exceptions not derived from
// tarvenic::Error pass through and end the program.
template <class F>
std::string Checked(F f) {
    try {
        return Hex(f());
    } catch (const tarvenic::Error& e) {
        return e.KindName();
    }
}

// Shared by main and Line; main may replace it, and must do so before the first Line.
std::FILE* gOutput = stdout;

void Line(const std::string& text) { std::fputs((text + "\n").c_str(), gOutput); }

}  // namespace

// The order of the sections and of the random draws is part of the output. Adding, removing or
// moving a draw changes every later line of its section, so outputs are comparable only between
// builds of the same source with the same operation count.
int main(int argc, char** argv) {
    using namespace tarvenic;
    // A "-" leaves standard output in place, which allows an operation count to be given without a
    // file.
    if (argc > 1 && std::string(argv[1]) != "-") {
        gOutput = std::fopen(argv[1], "wb");
        if (gOutput == nullptr) {
            std::perror(argv[1]);
            return 1;
        }
    }
    // Text that is not a number gives 0, which empties the random texts and the operand pairs but
    // leaves the fixed sections whole. The default of 20000 gives 5000 random texts.
    const long pairs = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 20000;

    for (std::size_t i = 0; i < kSmallPowersOfTen.size(); ++i)
        Line("small " + std::to_string(i) + " " + Hex(kSmallPowersOfTen[i]));
    for (std::size_t i = 0; i < kMiddlePowersOfTen.size(); ++i)
        Line("middle " + std::to_string(i) + " " + Hex(kMiddlePowersOfTen[i]));
    for (std::size_t i = 0; i < kLargePowersOfTen.size(); ++i)
        Line("large " + std::to_string(i) + " " + Hex(kLargePowersOfTen[i]));
    for (std::size_t i = 0; i < kReciprocalPowersOfTen.size(); ++i) {
        Line("reciprocal " + std::to_string(i) + " " + Hex(kReciprocalPowersOfTen[i]));
    }

    const Extended third = ieee::Divide(1, 3);
    // The range runs past both ends of the format, whose largest value is near 1.19e4932 and
    // smallest denormal near 3.6e-4951, so overflow and gradual underflow are both covered.
    // Scaling 1 shows the factor; scaling a third makes the product round.
    for (int n = -5125; n <= 5125; ++n) {
        Line("scale " + std::to_string(n) + " -> " + Hex(ScaleByPowerOfTen(1, n)) + " " +
             Hex(ScaleByPowerOfTen(third, n)) + " " + FormatNumber(ScaleByPowerOfTen(third, n)));
    }
    for (int n = -40; n <= 40; ++n) {
        Line("power " + std::to_string(n) + " -> " + Checked([&] { return IntegerPower(10, n); }) + " " +
             Checked([&] { return IntegerPower(third, n); }));
    }
    // Six exponents each way give 36 lines, with distances from -15 to 15.
    for (int from = -9; from <= 6; from += 3) {
        for (int to = -9; to <= 6; to += 3) {
            Line("rescale " + std::to_string(from) + " " + std::to_string(to) + " -> " +
                 Checked([&] { return Rescale(third, from, to); }) + " " +
                 Checked([&] { return Rescale(10, from, to); }));
        }
    }

    // Texts: fixed ones, then random digit strings with separators and exponents.
    std::mt19937_64 random(4242);
    // Chosen for the edges: 2^64 - 1 is the largest integer that fills the 64-bit significand and
    // 2^64 the next; 1.2e4932 is just past the largest finite value; 1e-4940 is denormal and
    // 1e-4999 below every denormal. 2.000000005 and 9.999999995 lie halfway between two 9-digit
    // texts, the second with a carry through all digits.
    const char* fixed[] = {"0",
                           "-0",
                           "2.2",
                           "0.000125",
                           "123456789012",
                           "1e-9",
                           "-47.5E3",
                           "1e4932",
                           "1.2e4932",
                           "1e-4940",
                           "1e-4999",
                           "18446744073709551615",
                           "18446744073709551616",
                           "123456789012345678901234567890",
                           "2.000000005",
                           "9.999999995",
                           "x"};
    auto parseLine = [](const std::string& text) {
        std::string result;
        try {
            const Extended v = ParseNumber(text);
            result = Hex(v) + " " + FormatNumber(v);
        } catch (const Error& e) {
            result = e.KindName();
        }
        Line("parse \"" + text + "\" -> " + result);
    };
    for (const char* t : fixed) parseLine(t);
    // The standard fixes the numbers mt19937_64 gives for a seed, but not how its distributions
    // use them; plain remainders keep the texts the same with every library.
    for (long i = 0; i < pairs / 4; ++i) {
        std::string text = random() % 2 != 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 30);
        for (int k = 0; k < digits; ++k) text += static_cast<char>('0' + random() % 10);
        // The point goes in behind at least one digit and never before the sign: "-123" has 3
        // digits, so a draw of 0 to 2 gives "-123.", "-12.3" or "-1.23".
        if (random() % 2 != 0) {
            text.insert(text.size() - static_cast<std::size_t>(random() % static_cast<std::uint64_t>(digits)),
                        ".");
        }
        // Exponents run from -4950 to 4949. The cast to int comes before the subtraction, which
        // would wrap around in the unsigned type.
        if (random() % 2 != 0) text += "e" + std::to_string(static_cast<int>(random() % 9900) - 4950);
        parseLine(text);
    }

    // The arithmetic on the operands that reach its corners.
    testing::OperandSource source(99);
    const char* const relations[] = {"<", "=", ">", "?"};  // at OrderCode + 1
    for (long i = 0; i < pairs; ++i) {
        const auto [a, b] = source.Pair(i % 2 == 0);
        const char* relation = relations[testing::OrderCode(Compare(a, b)) + 1];
        // The ieee operations are printed as the values they return, while the last two columns go
        // through Checked because Multiply and Divide may throw. The captures copy a and b under
        // new names, since before C++20 a lambda cannot capture a structured binding directly.
        Line("op " + Hex(a) + " " + Hex(b) + " -> " + Hex(ieee::Add(a, b)) + " " + Hex(ieee::Subtract(a, b)) +
             " " + Hex(ieee::Multiply(a, b)) + " " + Hex(ieee::Divide(a, b)) + " " +
             Hex(ieee::SquareRoot(a)) + " " + Hex(ieee::RoundToInteger(a)) + " " + relation + " " +
             FormatNumber(a) + " " + Checked([x = a, y = b] { return Multiply(x, y); }) + " " +
             Checked([x = a, y = b] { return Divide(x, y); }));
    }

    // Every change of unit of every row, from every exponent its list holds, over a few texts.
    const char* unitTexts[] = {"1", "123.456789012", "-2.5e-7", "1e4931", "abc"};
    for (const Quantity quantity : kQuantities) {
        for (const char* text : unitTexts) {
            for (std::size_t from = 0; from < kUnitsPerList; ++from) {
                for (std::size_t to = 0; to < kUnitsPerList; ++to) {
                    // A new session for each pair, so that no text or unit left by an earlier
                    // change reaches the next line.
                    Calculator calculator;
                    calculator.UnitChosen(quantity, from, "0");  // the number counts in `from`'s unit
                    // "abc" is refused whatever the units, and 1e4931 when the new unit is a
                    // thousandth of the old, as 1e4934 is too large. The row printed then shows
                    // the unit still in force.
                    const bool refused = calculator.UnitChosen(quantity, to, text).kind == OutcomeKind::Error;
                    const QuantityRow& row = calculator.Row(quantity);
                    Line("unit " + std::to_string(static_cast<int>(quantity)) + " \"" + text + "\" " +
                         std::to_string(from) + " " + std::to_string(to) + " -> " + row.text + " " +
                         std::to_string(row.unitExponent) + " " + std::to_string(row.unit) +
                         (refused ? " refused" : ""));
                }
            }
        }
    }

    // Whole solves over a few panels.
    const char* values[] = {"10", "5", "0", "2.2", "1e-3000", "-3", "1e3000", "0.47"};
    for (const char* r : values) {
        for (const char* w : values) {
            // Built anew for each pair because Solve writes its results into the panel it is
            // given. R counts in thousands and W in thousandths, so the unit factors take part as
            // well.
            QuantityPanel panel;
            panel.rows[Quantity::R].text = r;
            panel.rows[Quantity::R].unitExponent = 3;
            panel.rows[Quantity::W].text = w;
            panel.rows[Quantity::W].unitExponent = -3;
            std::string result;
            try {
                const SolveResult solved = Solve(panel);
                // A notice means that nothing was solved, so its text stands in for the results;
                // "0" for r or w leads here, as a zero counts as a value not given.
                result = solved.notice ? std::string(*solved.notice)
                                       : panel.rows[Quantity::E].text + "|" + panel.rows[Quantity::I].text +
                                             "|" + solved.formulaLine;
            } catch (const Error& e) {
                result = e.KindName();
            }
            Line(std::string("solve ") + r + " " + w + " -> " + result);
        }
    }
    // Buffered text may reach the file only now, so a full disk can first show here; the exit code
    // keeps a cut-off file from passing for a complete one.
    if (std::fclose(gOutput) != 0) {
        std::perror("core_tables");
        return 1;
    }
    return 0;
}
