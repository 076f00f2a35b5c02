// The UTF-8 steps the core needs: counting characters, taking the last ones, encoding one scalar
// value and reading a text that should be exactly one character. Texts are byte strings; nothing here
// allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarvenic::utf8 {

// A byte of the form 10xxxxxx, which continues a character instead of starting one.
constexpr bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A Unicode scalar value other than NUL: not a surrogate, not beyond U+10FFFF.
constexpr bool IsScalarValue(char32_t c) { return c != 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// The number of characters: every byte that is not a continuation byte starts one.
//   "A\u00b5" -> 2
constexpr std::size_t CharacterCount(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) n += !IsContinuationByte(c);
    return n;
}

// The last `count` characters of `text` (all of it when it has fewer).
//   LastCharacters("x10^\u00b5A", 2) -> "\u00b5A"
constexpr std::string_view LastCharacters(std::string_view text, int count) {
    std::size_t start = text.size();
    while (count > 0 && start > 0) {
        --start;
        while (start > 0 && IsContinuationByte(text[start])) --start;
        --count;
    }
    return text.substr(start);
}

// Encodes a scalar value into out[0..3]; returns the byte count (1 to 4).
constexpr std::uint8_t Encode(char32_t c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// The text's only character, or 0 when it is not exactly one well-formed character (empty, longer,
// truncated, overlong, a surrogate or NUL).   "," -> ','   "\xC0\xAE" -> 0   ",," -> 0
constexpr char32_t SoleCharacter(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t size;
    char32_t c;
    if (lead < 0x80) {
        size = 1;
        c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        size = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() != size) return 0;
    for (std::size_t i = 1; i < size; ++i) {
        if (!IsContinuationByte(text[i])) return 0;
        c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    char shortest[4] = {};
    if (!IsScalarValue(c) || Encode(c, shortest) != size) return 0;
    return c;
}

}  // namespace tarvenic::utf8
