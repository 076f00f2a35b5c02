// libFuzzer target for the extended arithmetic: every operation on two operands taken from the input
// bytes, in software and on the x87 unit, must give the same bits.
//
// Input layout: bytes 0..9 and 10..19 are the two operands as the x87 stores them (significand
// first, little-endian; zero padded when the input is shorter). Every operation runs on each input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/extended.h"
#include "tests/core/extended_bits.h"
#include "tests/core/x87_reference.h"

#if !TARVENIC_HAS_X87_REFERENCE
#error "extended_fuzzer compares with the x87 unit: build it on x86-64"
#endif

namespace {

using tarvenic::Extended;
using tarvenic::testing::Hex;
using tarvenic::testing::SameBits;

Extended Operand(const std::uint8_t* bytes) {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    return Extended::FromBits(signAndExponent, significand);
}

void Print(const char* label, Extended x) { std::fprintf(stderr, "%s %s\n", label, Hex(x).c_str()); }

void Check(const char* name, Extended a, Extended b, Extended software, Extended hardware) {
    if (SameBits(software, hardware)) return;
    std::fprintf(stderr, "\n*** %s differs from the x87\n", name);
    Print("a       ", a);
    Print("b       ", b);
    Print("software", software);
    Print("x87     ", hardware);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t bytes[20] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    const Extended a = Operand(bytes);
    const Extended b = Operand(bytes + 10);
    namespace x87 = tarvenic::x87;

    Check("add", a, b, tarvenic::ieee::Add(a, b), x87::Add(a, b));
    Check("subtract", a, b, tarvenic::ieee::Subtract(a, b), x87::Subtract(a, b));
    Check("multiply", a, b, tarvenic::ieee::Multiply(a, b), x87::Multiply(a, b));
    Check("divide", a, b, tarvenic::ieee::Divide(a, b), x87::Divide(a, b));
    Check("square root", a, b, tarvenic::ieee::SquareRoot(a), x87::SquareRoot(a));
    Check("round to integer", a, b, tarvenic::ieee::RoundToInteger(a), x87::RoundToInteger(a));
    const int software = tarvenic::testing::OrderCode(tarvenic::Compare(a, b));
    if (software != x87::Compare(a, b)) {
        std::fprintf(stderr, "\n*** compare differs from the x87: %d, x87 %d\n", software,
                     x87::Compare(a, b));
        Print("a", a);
        Print("b", b);
        std::abort();
    }
    return 0;
}
