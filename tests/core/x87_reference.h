// The x87 unit as the reference for the software arithmetic, where the compiler's long double is the
// x87 format (x86-64 Linux and Windows). Each operation runs on the hardware under its default control
// word (64-bit precision, to nearest, every fault masked), whatever the caller left in it.
#pragma once

#include <cfloat>
#include <cstring>

#include "core/extended.h"

#if defined(__x86_64__) && LDBL_MANT_DIG == 64 && defined(__GNUC__)
#define TARVENIC_HAS_X87_REFERENCE 1

namespace tarvenic::x87 {

inline long double ToHardware(Extended x) {
    long double d = 0;
    unsigned char raw[sizeof d] = {};
    const std::uint64_t m = x.Significand();
    const std::uint16_t se = x.SignAndExponent();
    std::memcpy(raw, &m, 8);
    std::memcpy(raw + 8, &se, 2);
    std::memcpy(&d, raw, sizeof d);
    return d;
}

inline Extended FromHardware(long double d) {
    unsigned char raw[sizeof d];
    std::memcpy(raw, &d, sizeof d);
    std::uint64_t m;
    std::uint16_t se;
    std::memcpy(&m, raw, 8);
    std::memcpy(&se, raw + 8, 2);
    return Extended::FromBits(se, m);
}

// The x87 control word for the duration of a scope.
class ControlWord {
public:
    static constexpr std::uint16_t kDefault = 0x037F;  // 64-bit precision, to nearest, all masked
    static constexpr std::uint16_t kDouble = 0x027F;   // 53-bit precision
    static constexpr std::uint16_t kUpward = 0x0B7F;   // rounding toward +infinity

    explicit ControlWord(std::uint16_t word) {
        asm volatile("fnstcw %0" : "=m"(saved_));
        asm volatile("fldcw %0" : : "m"(word));
    }
    ~ControlWord() { asm volatile("fldcw %0" : : "m"(saved_)); }
    ControlWord(const ControlWord&) = delete;
    ControlWord& operator=(const ControlWord&) = delete;

private:
    std::uint16_t saved_ = 0;
};

// Each operation in inline assembly, so that the operand order is the one written (the x87 picks
// between two NaNs by it) and nothing is evaluated at compile time. a is in st(0) and b in st(1); the
// popping forms leave the result in st(0). In the assembler's AT&T syntax "fsubp" and "fdivp" are the
// forms that compute st(0) - st(1) and st(0) / st(1) (Intel's FSUBRP and FDIVRP).
inline Extended Add(Extended a, Extended b) {
    long double x = ToHardware(a);
    const long double y = ToHardware(b);
    asm("faddp" : "+t"(x) : "u"(y) : "st(1)");
    return FromHardware(x);
}
inline Extended Subtract(Extended a, Extended b) {
    long double x = ToHardware(a);
    const long double y = ToHardware(b);
    asm("fsubp" : "+t"(x) : "u"(y) : "st(1)");
    return FromHardware(x);
}
inline Extended Multiply(Extended a, Extended b) {
    long double x = ToHardware(a);
    const long double y = ToHardware(b);
    asm("fmulp" : "+t"(x) : "u"(y) : "st(1)");
    return FromHardware(x);
}
inline Extended Divide(Extended a, Extended b) {
    long double x = ToHardware(a);
    const long double y = ToHardware(b);
    asm("fdivp" : "+t"(x) : "u"(y) : "st(1)");
    return FromHardware(x);
}
inline Extended SquareRoot(Extended a) {
    long double x = ToHardware(a);
    asm("fsqrt" : "+t"(x));
    return FromHardware(x);
}
inline Extended RoundToInteger(Extended a) {
    long double x = ToHardware(a);
    asm("frndint" : "+t"(x));
    return FromHardware(x);
}
// -1 less, 0 equal, 1 greater, 2 unordered.
inline int Compare(Extended a, Extended b) {
    const long double x = ToHardware(a), y = ToHardware(b);
    if (x < y) return -1;
    if (x > y) return 1;
    if (x == y) return 0;
    return 2;
}

}  // namespace tarvenic::x87
#endif
