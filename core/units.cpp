#include "units.h"

namespace tarvenic {

namespace {

constexpr bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// The last `count` UTF-8 characters of `text` (fewer when the text is shorter).
std::string_view LastCharacters(std::string_view text, int count) {
    std::size_t start = text.size();
    while (count > 0 && start > 0) {
        --start;
        while (start > 0 && IsContinuationByte(static_cast<unsigned char>(text[start]))) --start;
        --count;
    }
    return text.substr(start);
}

int DigitValue(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string UnitItemText(const UnitItem& item) {
    std::string text;
    text.reserve(item.label.size() + static_cast<std::size_t>(item.blanks) + item.code.size());
    text.append(item.label);
    text.append(static_cast<std::size_t>(item.blanks), ' ');
    text.append(item.code);
    return text;
}

int UnitExponent(std::string_view itemText) {
    const std::string_view code = LastCharacters(itemText, 2);
    std::size_t i = 0;
    while (i < code.size() && code[i] == ' ') ++i;

    bool negative = false;
    int base = 10;
    if (i < code.size() && (code[i] == '+' || code[i] == '-' || code[i] == '$')) {
        negative = code[i] == '-';
        base = code[i] == '$' ? 16 : 10;
        ++i;
    }

    int value = 0;
    for (; i < code.size(); ++i) {
        const int digit = DigitValue(code[i], base);
        if (digit < 0) return value;  // malformed: the digits so far, sign dropped
        value = value * base + digit;
    }
    return negative ? -value : value;
}

}  // namespace tarvenic
