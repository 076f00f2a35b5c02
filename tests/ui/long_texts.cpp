/*
 * Builds field texts of exactly kLongTextLength characters, one shape per case. The random shapes
 * append one character at a time from a generator seeded on each call, so the same arguments give
 * the same text.
 */
#include "tests/ui/long_texts.h"

#include <random>

namespace tarvenic::testing {

QString LongText(LongShape shape, std::uint32_t seed, QChar separator) {
    std::mt19937 rng(seed);
    QString text;
    text.reserve(kLongTextLength);
    switch (shape) {
        case kJunk: {
            const QString alphabet = QStringLiteral("0123456789+-.,eE abcxyz\t\x01");
            while (text.size() < kLongTextLength) text += alphabet[rng() % alphabet.size()];
            break;
        }
        case kDigits:
            while (text.size() < kLongTextLength) text += QChar(static_cast<char16_t>(u'0' + rng() % 10));
            break;
        case kNumberThenBlanks:
            // The blanks fill up what the three characters leave, 1048576 - 3 = 1048573, so the
            // length stays exact.
            text = QStringLiteral("7") + separator + QStringLiteral("5");
            text += QString(kLongTextLength - text.size(), u' ');
            break;
        case kBlanksThenNumber:
            text = QString(kLongTextLength - 3, u' ') + QStringLiteral("2") + separator + QStringLiteral("5");
            break;
        case kZerosThenFive:
            text = QString(kLongTextLength - 1, u'0') + QStringLiteral("5");
            break;
        // The count of shapes is no shape itself and yields an empty text.
        case kShapes:
            break;
    }
    return text;
}
}  // namespace tarvenic::testing
