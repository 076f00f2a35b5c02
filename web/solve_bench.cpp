// The time of one solve, the same loop built for this machine and for WebAssembly (make bench-web
// runs both): R = 10 and E = 5 solved on a fresh copy of the panel, a million times, in 7 rounds;
// prints the median round's nanoseconds per solve.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "core/panel.h"
#include "core/solve.h"

int main() {
    tarvenic::QuantityPanel prepared;
    prepared.rows[tarvenic::Quantity::R].text = "10";
    prepared.rows[tarvenic::Quantity::E].text = "5";
    constexpr int kSolves = 1000000;
    std::array<double, 7> rounds{};
    std::size_t written = 0;
    for (double& round : rounds) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSolves; ++i) {
            tarvenic::QuantityPanel panel = prepared;
            written += tarvenic::Solve(panel).formulaLine.size();
        }
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        round = took.count() / kSolves;
    }
    std::sort(rounds.begin(), rounds.end());
    std::printf("%.1f ns per solve (median of %zu rounds of %d; %zu characters written)\n", rounds[3],
                rounds.size(), kSolves, written);
    return 0;
}
