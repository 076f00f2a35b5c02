// Benchmarks of the core's hot paths, each beside what a programmer would otherwise write: ParseNumber
// beside strtold, FormatNumber beside snprintf("%.9Lg"), and one whole solve command beside the same
// command in the processor's long double with those two calls (bench/library_solve.h).
//
// Run without arguments it takes 5 repetitions of each benchmark, shows the aggregates and ends with
// a table of medians, ratios and the goals they are held against: ratios of two sides timed in the
// same run, which a faster or slower machine moves far less than either time. Any Google Benchmark
// flag can be given; the defaults are only added for flags the command line leaves out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/inputs.h"
#include "bench/library_solve.h"
#include "core/arithmetic.h"
#include "core/calculator.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/solve.h"

namespace {

using tarvenic::Extended;
using tarvenic::bench::FieldPanel;
using tarvenic::bench::kFieldTexts;
using tarvenic::bench::kValueTexts;

// Numbers as texts, read by the core for its side and by strtold into the compiler's long double for
// the library's side (the x87 format on x86, binary64 on 32-bit ARM, binary128 on 64-bit ARM), so that
// the benchmark builds for every processor.
template <std::size_t N>
std::array<Extended, N> ReadByCore(const std::array<const char*, N>& texts) {
    std::array<Extended, N> values{};
    for (std::size_t i = 0; i < N; ++i) values[i] = tarvenic::ParseNumber(texts[i]);
    return values;
}
template <std::size_t N>
std::array<long double, N> ReadByLibrary(const std::array<const char*, N>& texts) {
    std::array<long double, N> values{};
    for (std::size_t i = 0; i < N; ++i) values[i] = std::strtold(texts[i], nullptr);
    return values;
}

const std::array<Extended, 11> kValues = ReadByCore(kValueTexts);
const std::array<long double, 11> kLibraryValues = ReadByLibrary(kValueTexts);

constexpr int kLibraryBufferSize = 64;

// ---- Parsing ----------------------------------------------------------------------------------

void ParseWithCore(benchmark::State& state) {
    try {
        for (auto _ : state) {
            for (const std::string_view text : kFieldTexts) {
                Extended value = tarvenic::ParseNumber(text);
                benchmark::DoNotOptimize(value);
            }
        }
    } catch (const tarvenic::Error& e) {
        state.SkipWithError(e.what());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFieldTexts.size()));
}

void ParseWithLibrary(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string_view text : kFieldTexts) {
            char* end = nullptr;
            errno = 0;
            long double value = std::strtold(text.data(), &end);
            if (end != text.data() + text.size() || errno != 0) {
                state.SkipWithError("strtold rejected a field text");
                return;
            }
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFieldTexts.size()));
}

// ---- Formatting -------------------------------------------------------------------------------

void FormatWithCore(benchmark::State& state) {
    for (auto _ : state) {
        for (const Extended value : kValues) {
            std::string text = tarvenic::FormatNumber(value);
            if (text.empty()) {
                state.SkipWithError("FormatNumber gave an empty text");
                return;
            }
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues.size()));
}

void FormatWithLibrary(benchmark::State& state) {
    char buffer[kLibraryBufferSize];
    for (auto _ : state) {
        for (const long double value : kLibraryValues) {
            const int length = std::snprintf(buffer, sizeof buffer, "%.9Lg", value);
            if (length <= 0 || length >= kLibraryBufferSize) {
                state.SkipWithError("snprintf failed");
                return;
            }
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues.size()));
}

// ---- One solve --------------------------------------------------------------------------------

// Solve overwrites the texts it reads, so every iteration works on a fresh copy of the prepared
// panel (FieldPanel: what a user leaves before pressing the button). The copy is inside the timed
// region of both sides; PanelCopy shows what it costs on its own.
void SolveWholeCommand(benchmark::State& state) {
    const tarvenic::QuantityPanel prepared = FieldPanel();
    try {
        for (auto _ : state) {
            tarvenic::QuantityPanel panel = prepared;
            if (tarvenic::Solve(panel).notice.has_value()) {
                state.SkipWithError("Solve returned a notice instead of a result");
                return;
            }
            benchmark::DoNotOptimize(panel);
        }
    } catch (const tarvenic::Error& e) {
        state.SkipWithError(e.what());
    }
}

void SolveWithLibrary(benchmark::State& state) {
    const tarvenic::QuantityPanel prepared = FieldPanel();
    std::string formulaLine;
    for (auto _ : state) {
        tarvenic::QuantityPanel panel = prepared;
        if (!tarvenic::bench::LibrarySolve(panel, formulaLine)) {
            state.SkipWithError("the long double solve found no result");
            return;
        }
        benchmark::DoNotOptimize(panel);
        benchmark::DoNotOptimize(formulaLine);
    }
}

// The same press through the session, as a front end makes it: the four texts in, the outcome out
// with the formula line and what is spoken; the units are chosen once, before timing.
void SessionCalculate(benchmark::State& state) {
    tarvenic::Calculator session;
    const tarvenic::QuantityPanel prepared = FieldPanel();
    tarvenic::FieldTexts texts;
    for (const tarvenic::Quantity q : tarvenic::kQuantities) {
        const tarvenic::QuantityRow& row = prepared.rows[q];
        for (std::size_t item = 0; item < tarvenic::kUnitsPerList; ++item) {
            if (tarvenic::ItemExponent(q, item) == row.unitExponent) session.UnitChosen(q, item, "0");
        }
        texts[q] = row.text;
    }
    for (auto _ : state) {
        tarvenic::Outcome outcome = session.Calculate(texts);
        if (outcome.kind != tarvenic::OutcomeKind::Done) {
            state.SkipWithError(outcome.boxText.c_str());
            return;
        }
        benchmark::DoNotOptimize(outcome);
    }
}

void PanelCopy(benchmark::State& state) {
    const tarvenic::QuantityPanel prepared = FieldPanel();
    for (auto _ : state) {
        tarvenic::QuantityPanel panel = prepared;
        benchmark::DoNotOptimize(panel);
    }
}

// ---- The arithmetic: software beside the x87 ------------------------------------------------

// Operands of everyday size, and the checked operations of the core on them. The x87 side runs the
// same operations on long double, as the core did before it computed in software.
constexpr std::array<const char*, 8> kOperandTexts{
    "10", "5", "0.47", "2.2e-3", "0.333333333333333333333", "123456789", "4.7e6", "1e-9"};
const std::array<Extended, 8> kOperands = ReadByCore(kOperandTexts);

template <class Operation>
void SoftwareArithmetic(benchmark::State& state, Operation operation) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < kOperands.size(); ++i) {
            Extended r = operation(kOperands[i], kOperands[(i + 3) % kOperands.size()]);
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kOperands.size()));
}

template <class Operation>
void HardwareArithmetic(benchmark::State& state, Operation operation) {
    std::array<long double, kOperands.size()> operands = ReadByLibrary(kOperandTexts);
    for (auto _ : state) {
        for (std::size_t i = 0; i < operands.size(); ++i) {
            benchmark::DoNotOptimize(operands[i]);
            long double r = operation(operands[i], operands[(i + 3) % operands.size()]);
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(operands.size()));
}

void RegisterArithmetic() {
    using tarvenic::Divide;
    using tarvenic::Multiply;
    using tarvenic::SquareRoot;
    benchmark::RegisterBenchmark("Arithmetic/Multiply", SoftwareArithmetic<Extended (*)(Extended, Extended)>,
                                 Multiply);
    benchmark::RegisterBenchmark("Arithmetic/Divide", SoftwareArithmetic<Extended (*)(Extended, Extended)>,
                                 Divide);
    benchmark::RegisterBenchmark("Arithmetic/SquareRoot", [](benchmark::State& state) {
        SoftwareArithmetic(state, [](Extended a, Extended) { return SquareRoot(a); });
    });
    benchmark::RegisterBenchmark("Arithmetic/Add", [](benchmark::State& state) {
        SoftwareArithmetic(state, [](Extended a, Extended b) { return tarvenic::ieee::Add(a, b); });
    });
    benchmark::RegisterBenchmark("Arithmetic/x87_multiply", [](benchmark::State& state) {
        HardwareArithmetic(state, [](long double a, long double b) { return a * b; });
    });
    benchmark::RegisterBenchmark("Arithmetic/x87_divide", [](benchmark::State& state) {
        HardwareArithmetic(state, [](long double a, long double b) { return a / b; });
    });
    benchmark::RegisterBenchmark("Arithmetic/x87_sqrt", [](benchmark::State& state) {
        HardwareArithmetic(state, [](long double a, long double) { return __builtin_sqrtl(a); });
    });
    benchmark::RegisterBenchmark("Arithmetic/x87_add", [](benchmark::State& state) {
        HardwareArithmetic(state, [](long double a, long double b) { return a + b; });
    });
}

// ---- Both sides do the same job ---------------------------------------------------------------

// Checked once before timing: both parsers give the same bits for every field text (these texts
// are all within the range ParseNumber rounds correctly), both formats show the same decimal
// number (read back with strtold alone, which rounds every text correctly), and the solve writes
// what the window would show. Returns false after printing what differs.
bool SidesAgree() {
    bool agree = true;
    // Bit for bit only where strtold reads into the same format: elsewhere it rounds to another one.
    if constexpr (LDBL_MANT_DIG == 64) {
        for (const std::string_view text : kFieldTexts) {
            const Extended ours = tarvenic::ParseNumber(text);
            const Extended library = std::strtold(text.data(), nullptr);
            if (ours.SignAndExponent() != library.SignAndExponent() ||
                ours.Significand() != library.Significand()) {
                std::fprintf(stderr, "ParseNumber and strtold differ on \"%s\"\n", text.data());
                agree = false;
            }
        }
    }
    for (std::size_t i = 0; i < kValues.size(); ++i) {
        const std::string ours = tarvenic::FormatNumber(kValues[i]);
        char library[kLibraryBufferSize];
        std::snprintf(library, sizeof library, "%.9Lg", kLibraryValues[i]);
        if (std::strtold(ours.c_str(), nullptr) != std::strtold(library, nullptr)) {
            std::fprintf(stderr, "FormatNumber \"%s\" and snprintf \"%s\" differ\n", ours.c_str(), library);
            agree = false;
        }
    }
    tarvenic::QuantityPanel panel = FieldPanel();
    const tarvenic::SolveResult result = tarvenic::Solve(panel);
    tarvenic::QuantityPanel libraryPanel = FieldPanel();
    std::string libraryLine;
    const bool librarySolved = tarvenic::bench::LibrarySolve(libraryPanel, libraryLine);
    const std::array<std::string, 4> expected{"10", "5", "0.5", "2.5"};
    for (std::size_t row = 0; row < expected.size(); ++row) {
        if (result.notice.has_value() || panel.rows.values[row].text != expected[row]) {
            std::fprintf(stderr, "Solve wrote \"%s\" in row %zu, expected \"%s\"\n",
                         panel.rows.values[row].text.c_str(), row + 1, expected[row].c_str());
            agree = false;
        }
        if (!librarySolved || libraryPanel.rows.values[row].text != expected[row]) {
            std::fprintf(stderr, "the long double solve wrote \"%s\" in row %zu, expected \"%s\"\n",
                         libraryPanel.rows.values[row].text.c_str(), row + 1, expected[row].c_str());
            agree = false;
        }
    }
    if (libraryLine != result.formulaLine) {
        std::fprintf(stderr, "the long double solve's formula line \"%s\" is not Solve's \"%s\"\n",
                     libraryLine.c_str(), result.formulaLine.c_str());
        agree = false;
    }
    return agree;
}

// ---- Reporting --------------------------------------------------------------------------------

// Whether a run ended without a result (SkipWithError, or a skip). Google Benchmark 1.8 replaced
// Run::error_occurred with Run::skipped and 1.9 dropped the old member, so ask whichever this
// version has.
template <typename BenchmarkRun>
bool RunFailed(const BenchmarkRun& run) {
    if constexpr (requires { run.skipped; }) {
        return run.skipped != decltype(run.skipped){};
    } else {
        return run.error_occurred;
    }
}

// The console output as usual, plus each benchmark's real time per iteration in nanoseconds: the
// median aggregate when there are repetitions, else the single run.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (RunFailed(run)) {
                failed_ = true;
                continue;
            }
            const double ns =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") medians_[name] = ns;
            } else {
                samples_[name].push_back(ns);
            }
        }
    }

    bool AnyFailed() const { return failed_; }

    // The median real time of a benchmark, or a negative number when it has no successful run.
    double MedianNs(const std::string& name) const {
        if (const auto m = medians_.find(name); m != medians_.end()) return m->second;
        const auto s = samples_.find(name);
        if (s == samples_.end() || s->second.empty()) return -1;
        std::vector<double> v = s->second;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, std::vector<double>> samples_;
    bool failed_ = false;
};

// Goals: how many times the library's time ours must be, each side timed in the same run.
constexpr double kParseGoal = 2;
constexpr double kFormatGoal = 5;
constexpr double kSolveGoal = 2;

void PrintSpeedUp(const SummaryReporter& r, const char* label, const char* ours, const char* library,
                  std::size_t calls, double goal) {
    const double o = r.MedianNs(ours) / static_cast<double>(calls);
    const double l = r.MedianNs(library) / static_cast<double>(calls);
    if (o <= 0 || l <= 0) {
        std::printf("%-30s %10s %10s %8s  >= %.0fx     no figure\n", label, "-", "-", "-", goal);
        return;
    }
    const double ratio = l / o;
    std::printf("%-30s %10.1f %10.1f %7.2fx  >= %.0fx     %s\n", label, o, l, ratio, goal,
                ratio >= goal ? "met" : "NOT MET");
}

void PrintSummary(const SummaryReporter& r) {
    std::printf("\nSummary: median real time per call, ns\n");
    std::printf("%-30s %10s %10s %8s  %-8s  %s\n", "ours vs library", "ours", "library", "ratio", "goal",
                "result");
    PrintSpeedUp(r, "ParseNumber vs strtold", "Parse/ParseNumber", "Parse/strtold", kFieldTexts.size(),
                 kParseGoal);
    PrintSpeedUp(r, "FormatNumber vs snprintf", "Format/FormatNumber", "Format/snprintf_Lg", kValues.size(),
                 kFormatGoal);
    PrintSpeedUp(r, "Solve vs long double solve", "Solve/WholeCommand", "Solve/long_double", 1, kSolveGoal);
    const double copy = r.MedianNs("Solve/PanelCopy");
    if (copy > 0) std::printf("  each solve includes a panel copy of %.1f ns\n", copy);
    const double session = r.MedianNs("Solve/SessionCalculate");
    if (session > 0) std::printf("  a press of Calcular through the session: %.1f ns\n", session);
    std::printf("\nSoftware arithmetic beside long double (the x87 on x86), ns per operation (no goal)\n");
    const char* operations[][3] = {{"multiply", "Arithmetic/Multiply", "Arithmetic/x87_multiply"},
                                   {"divide", "Arithmetic/Divide", "Arithmetic/x87_divide"},
                                   {"square root", "Arithmetic/SquareRoot", "Arithmetic/x87_sqrt"},
                                   {"add", "Arithmetic/Add", "Arithmetic/x87_add"}};
    for (const auto& op : operations) {
        const double soft = r.MedianNs(op[1]) / static_cast<double>(kOperands.size());
        const double hard = r.MedianNs(op[2]) / static_cast<double>(kOperands.size());
        std::printf("%-26s %10.1f %10.1f\n", op[0], soft, hard);
    }
    std::printf("Parse and format figures are per text (the set time divided by %zu and %zu).\n",
                kFieldTexts.size(), kValues.size());
}

bool HasFlag(const std::vector<char*>& args, std::string_view flag) {
    return std::any_of(args.begin() + 1, args.end(),
                       [flag](const char* a) { return std::string_view(a).starts_with(flag); });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    if (!HasFlag(args, "--benchmark_repetitions")) args.push_back(repetitions);
    if (!HasFlag(args, "--benchmark_report_aggregates_only") &&
        !HasFlag(args, "--benchmark_display_aggregates_only")) {
        args.push_back(aggregatesOnly);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    try {
        if (!SidesAgree()) return 1;
    } catch (const tarvenic::Error& e) {
        std::fprintf(stderr, "check before timing failed: %s\n", e.what());
        return 1;
    }

    benchmark::RegisterBenchmark("Parse/ParseNumber", ParseWithCore);
    benchmark::RegisterBenchmark("Parse/strtold", ParseWithLibrary);
    benchmark::RegisterBenchmark("Format/FormatNumber", FormatWithCore);
    benchmark::RegisterBenchmark("Format/snprintf_Lg", FormatWithLibrary);
    benchmark::RegisterBenchmark("Solve/WholeCommand", SolveWholeCommand);
    benchmark::RegisterBenchmark("Solve/long_double", SolveWithLibrary);
    benchmark::RegisterBenchmark("Solve/PanelCopy", PanelCopy);
    benchmark::RegisterBenchmark("Solve/SessionCalculate", SessionCalculate);
    RegisterArithmetic();

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    PrintSummary(reporter);
    return reporter.AnyFailed() ? 1 : 0;
}
