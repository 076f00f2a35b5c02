// 128-bit helpers for the extended arithmetic: a 64 × 64 -> 128 product and a 128 / 64 quotient.
//
// Both come in two builds. The portable one uses 64-bit integers only and is always compiled; the
// native one uses the compiler's unsigned __int128 where it exists. The Wide* names pick the native
// one when available, so a compiler without 128-bit integers gets the same results from the portable
// code (a test compares the two on random and edge operands).
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

namespace tarvenic::wide {

struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

    friend bool operator==(const U128&, const U128&) = default;
};

// a × b, exact.
constexpr U128 PortableMultiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo;
    const std::uint64_t lh = aLo * bHi;
    const std::uint64_t hl = aHi * bLo;
    const std::uint64_t hh = aHi * bHi;
    // The middle column: at most 3 × (2^32 - 1), no overflow in 64 bits.
    const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
}

// (hi:lo) / d for hi < d (the quotient fits 64 bits), with the remainder in `remainder`. Long
// division in base 2^32 after normalising d (Hacker's Delight, divlu).
constexpr std::uint64_t PortableDivide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                       std::uint64_t& remainder) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    int shift = 0;
    while ((d & (std::uint64_t{1} << 63)) == 0) {
        d <<= 1;
        ++shift;
    }
    const std::uint64_t un32 = shift == 0 ? hi : (hi << shift) | (lo >> (64 - shift));
    const std::uint64_t un10 = lo << shift;
    const std::uint64_t vn1 = d >> 32, vn0 = d & 0xFFFFFFFFu;
    const std::uint64_t un1 = un10 >> 32, un0 = un10 & 0xFFFFFFFFu;

    std::uint64_t q1 = un32 / vn1;
    std::uint64_t rhat = un32 - q1 * vn1;
    while (q1 >= kBase || q1 * vn0 > kBase * rhat + un1) {
        --q1;
        rhat += vn1;
        if (rhat >= kBase) break;
    }
    const std::uint64_t un21 = un32 * kBase + un1 - q1 * d;

    std::uint64_t q0 = un21 / vn1;
    rhat = un21 - q0 * vn1;
    while (q0 >= kBase || q0 * vn0 > kBase * rhat + un0) {
        --q0;
        rhat += vn1;
        if (rhat >= kBase) break;
    }
    remainder = (un21 * kBase + un0 - q0 * d) >> shift;
    return q1 * kBase + q0;
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 NativeU128;

constexpr U128 NativeMultiply(std::uint64_t a, std::uint64_t b) {
    const NativeU128 p = static_cast<NativeU128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

constexpr std::uint64_t NativeDivide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                     std::uint64_t& remainder) {
#if defined(__x86_64__)
    // One divq: hi < d, so the quotient fits and the instruction cannot fault. The library's 128-bit
    // division would test for the general case first.
    if (!std::is_constant_evaluated()) {
        std::uint64_t q, r;
        asm("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d) : "cc");
        remainder = r;
        return q;
    }
#endif
    const NativeU128 n = (static_cast<NativeU128>(hi) << 64) | lo;
    const auto q = static_cast<std::uint64_t>(n / d);
    remainder = lo - q * d;  // the true remainder is below d, so its low 64 bits are all of it
    return q;
}

constexpr U128 WideMultiply(std::uint64_t a, std::uint64_t b) { return NativeMultiply(a, b); }
constexpr std::uint64_t WideDivide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                   std::uint64_t& remainder) {
    return NativeDivide(hi, lo, d, remainder);
}
#else
constexpr U128 WideMultiply(std::uint64_t a, std::uint64_t b) { return PortableMultiply(a, b); }
constexpr std::uint64_t WideDivide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                   std::uint64_t& remainder) {
    return PortableDivide(hi, lo, d, remainder);
}
#endif

// The number of leading zero bits of a non-zero value.
constexpr int LeadingZeros(std::uint64_t x) { return std::countl_zero(x); }

}  // namespace tarvenic::wide
