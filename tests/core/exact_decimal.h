// Decimal constants for the tests, the same bits on every processor: a decimal literal converted to
// the nearest extended value (ties to even, gradual underflow, overflow to infinity) with exact
// integer arithmetic, independent of the core's parser and of the compiler's long double, which is
// binary64 on 32-bit ARM, a double-double on POWER and binary128 on 64-bit ARM (whose literals would
// be rounded twice on the way to the extended format).
//   2.000000005_ext -> 4000:800000055E63B88C, the extended value nearest to 2.000000005
//   1e-4000_ext     -> a normal value, far below binary64's range;  -0.0_ext -> -0
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/extended.h"

namespace tarvenic::testing {

namespace exact_decimal_detail {

// A non-negative integer of any size: 32-bit limbs, the least significant first, no leading zero limb.
class Natural {
public:
    explicit Natural(std::uint32_t value = 0) {
        if (value != 0) limbs_.push_back(value);
    }

    bool IsZero() const { return limbs_.empty(); }
    int BitLength() const {
        if (limbs_.empty()) return 0;
        int top = 32;
        while ((limbs_.back() >> (top - 1)) == 0) --top;
        return static_cast<int>(limbs_.size() - 1) * 32 + top;
    }
    bool Bit(int i) const {
        const auto limb = static_cast<std::size_t>(i / 32);
        return i >= 0 && limb < limbs_.size() && ((limbs_[limb] >> (i % 32)) & 1) != 0;
    }
    bool AnyBitBelow(int n) const {
        for (int i = 0; i < n && i < BitLength(); ++i) {
            if (Bit(i)) return true;
        }
        return false;
    }
    // The bits from `from` upward that fit 64 bits.
    std::uint64_t Bits64From(int from) const {
        std::uint64_t value = 0;
        for (int i = 63; i >= 0; --i) value = (value << 1) | (Bit(from + i) ? 1 : 0);
        return value;
    }

    // *this = *this × factor + addend.
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
        Trim();
    }
    void ShiftLeft(int bits) {
        for (int i = 0; i < bits % 32; ++i) MultiplyAdd(2, 0);
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
        Trim();
    }
    void ShiftRightOne() {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint32_t next = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
            limbs_[i] = (limbs_[i] >> 1) | (next << 31);
        }
        Trim();
    }
    // *this -= other, for other <= *this.
    void Subtract(const Natural& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t difference = std::int64_t{limbs_[i]} - borrow -
                                      (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
            borrow = difference < 0 ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
        }
        Trim();
    }
    friend bool operator>=(const Natural& a, const Natural& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() > b.limbs_.size();
        return !std::lexicographical_compare(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin(),
                                             b.limbs_.rend());
    }

private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }
    std::vector<std::uint32_t> limbs_;
};

// value × 2^scale, plus a non-zero tail below it when `inexact`, rounded once to the format.
inline Extended Round(const Natural& value, int scale, bool inexact) {
    constexpr int kBias = Extended::kExponentBias;
    const int exponent = value.BitLength() - 1 + scale;  // the value is in [2^exponent, 2^(exponent+1))
    int biased = exponent + kBias;
    // The weight of the significand's last bit: a normal value keeps 64 bits, a denormal the grid
    // 2^(1 - kBias - 63).
    const int last = biased >= 1 ? exponent - 63 : 1 - kBias - 63;
    const int dropped = last - scale;
    std::uint64_t significand;
    if (dropped <= 0) {
        significand = value.Bits64From(0) << -dropped;
    } else {
        significand = value.Bits64From(dropped);
        const bool half = value.Bit(dropped - 1);
        const bool rest = inexact || value.AnyBitBelow(dropped - 1);
        if (half && (rest || (significand & 1) != 0)) {
            ++significand;
            if (significand == 0) {  // 2^64: one binade up
                significand = Extended::kIntegerBit;
                ++biased;
            }
        }
    }
    if (biased < 1) biased = (significand & Extended::kIntegerBit) != 0 ? 1 : 0;  // denormal or rounded up
    if (biased >= Extended::kExponentMask)
        return Extended::FromBits(Extended::kExponentMask, Extended::kIntegerBit);
    return Extended::FromBits(static_cast<std::uint16_t>(biased), significand);
}

}  // namespace exact_decimal_detail

// The extended value nearest to a decimal number without sign: digits, an optional point and
// fraction, an optional exponent ("1.5e-7", "18446744073709551615", ".5").
inline Extended ExactDecimal(std::string_view text) {
    using exact_decimal_detail::Natural;
    Natural digits;
    int exponent10 = 0;
    bool fraction = false;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            fraction = true;
            continue;
        }
        digits.MultiplyAdd(10, static_cast<std::uint32_t>(text[i] - '0'));
        if (fraction) --exponent10;
    }
    if (i < text.size()) {
        const bool negative = i + 1 < text.size() && text[i + 1] == '-';
        i += (i + 1 < text.size() && (text[i + 1] == '-' || text[i + 1] == '+')) ? 2 : 1;
        int written = 0;
        for (; i < text.size(); ++i) written = written * 10 + (text[i] - '0');
        exponent10 += negative ? -written : written;
    }
    if (digits.IsZero()) return 0;
    if (exponent10 >= 0) {
        for (int k = 0; k < exponent10; ++k) digits.MultiplyAdd(10, 0);
        return exact_decimal_detail::Round(digits, 0, false);
    }
    // digits / 10^n: a quotient of at least 66 bits and whether a remainder is left.
    Natural divisor(1);
    for (int k = 0; k < -exponent10; ++k) divisor.MultiplyAdd(10, 0);
    const int scale = std::max(0, divisor.BitLength() - digits.BitLength() + 66);
    digits.ShiftLeft(scale);
    const int shift = digits.BitLength() - divisor.BitLength();
    Natural quotient;
    if (shift >= 0) {
        divisor.ShiftLeft(shift);
        for (int k = shift; k >= 0; --k) {
            const bool fits = digits >= divisor;
            if (fits) digits.Subtract(divisor);
            quotient.MultiplyAdd(2, fits ? 1 : 0);
            divisor.ShiftRightOne();
        }
    }
    return exact_decimal_detail::Round(quotient, -scale, !digits.IsZero());
}

inline namespace literals {
// 2.5_ext: the literal's digits through ExactDecimal.
inline Extended operator""_ext(const char* text) { return ExactDecimal(text); }
}  // namespace literals

}  // namespace tarvenic::testing
