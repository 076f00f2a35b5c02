// Field texts of a megabyte, in the shapes that matter when a field is left or solved with one.
#pragma once

#include <QString>
#include <cstdint>

namespace tarvenic::testing {

inline constexpr int kLongTextLength = 1 << 20;  // characters, all ASCII: one megabyte

enum LongShape : std::uint8_t {
    kJunk,              // digits, signs, separators, letters, blanks and control characters
    kDigits,            // a whole number far beyond the extended range
    kNumberThenBlanks,  // "7<sep>5" and blanks: a number
    kBlanksThenNumber,  // blanks and "2<sep>5": a number
    kZerosThenFive,     // leading zeros and a 5: a number
    kShapes
};

inline constexpr const char* kShapeNames[kShapes] = {"junk", "digits", "a number then blanks",
                                                     "blanks then a number", "zeros then 5"};

// kLongTextLength characters of the shape; the junk and the digits are drawn from `seed`.
QString LongText(LongShape shape, std::uint32_t seed, QChar separator);

}  // namespace tarvenic::testing
