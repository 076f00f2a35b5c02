// The work of core_bench, each kind called a fixed number of times through a function of its own,
// for callgrind to count the instructions of (bench/instructions.sh): instruction counts, unlike
// times, are the same for the same build on any machine of its processor, whatever else runs.
//   core_instructions CALLS     (each counted_* function runs CALLS times)
//   core_instructions --sizes   prints the number of field texts and of values, one line
// The counted functions are extern "C", so that callgrind's --toggle-collect names them plainly.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/inputs.h"
#include "bench/library_solve.h"
#include "core/number_text.h"
#include "core/solve.h"

using tarvenic::Extended;
using tarvenic::QuantityPanel;

extern "C" {

// Every field text once, by each side.
__attribute__((noinline)) long double counted_parse() {
    long double sum = 0;
    for (const std::string_view text : tarvenic::bench::kFieldTexts) {
        sum += static_cast<long double>(tarvenic::ParseNumber(text).Significand());
    }
    return sum;
}
__attribute__((noinline)) long double counted_strtold() {
    long double sum = 0;
    for (const std::string_view text : tarvenic::bench::kFieldTexts)
        sum += std::strtold(text.data(), nullptr);
    return sum;
}

// Every value once, by each side.
__attribute__((noinline)) std::size_t counted_format(const Extended* values) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < tarvenic::bench::kValueTexts.size(); ++i) {
        length += tarvenic::FormatNumber(values[i]).size();
    }
    return length;
}
__attribute__((noinline)) std::size_t counted_snprintf(const long double* values) {
    std::size_t length = 0;
    char buffer[64];
    for (std::size_t i = 0; i < tarvenic::bench::kValueTexts.size(); ++i) {
        length += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.9Lg", values[i]));
    }
    return length;
}

// One solve of a prepared panel, by each side.
__attribute__((noinline)) bool counted_solve(QuantityPanel* panel) {
    return !tarvenic::Solve(*panel).notice.has_value();
}
__attribute__((noinline)) bool counted_long_double_solve(QuantityPanel* panel, std::string* line) {
    return tarvenic::bench::LibrarySolve(*panel, *line);
}

}  // extern "C"

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--sizes") {
        std::printf("%zu %zu\n", tarvenic::bench::kFieldTexts.size(), tarvenic::bench::kValueTexts.size());
        return 0;
    }
    const long calls = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    Extended values[tarvenic::bench::kValueTexts.size()];
    long double libraryValues[tarvenic::bench::kValueTexts.size()];
    for (std::size_t i = 0; i < tarvenic::bench::kValueTexts.size(); ++i) {
        values[i] = tarvenic::ParseNumber(tarvenic::bench::kValueTexts[i]);
        libraryValues[i] = std::strtold(tarvenic::bench::kValueTexts[i], nullptr);
    }
    const QuantityPanel prepared = tarvenic::bench::FieldPanel();
    long double parsed = 0;
    std::size_t written = 0;
    int solved = 0;
    std::string line;
    for (long i = 0; i < calls; ++i) {
        parsed += counted_parse() + counted_strtold();
        written += counted_format(values) + counted_snprintf(libraryValues);
        QuantityPanel panel = prepared;
        solved += counted_solve(&panel);
        panel = prepared;
        solved += counted_long_double_solve(&panel, &line);
    }
    if (solved != 2 * calls) {
        std::fprintf(stderr, "core_instructions: a solve found no result\n");
        return 1;
    }
    std::printf("%Lg %zu %d\n", parsed, written, solved);
    return 0;
}
