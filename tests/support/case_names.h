// Readable names for the cases of parameterised tests. GoogleTest takes only
// letters, digits and underscores in a name, so a case's text is spelled out:
//
//   text            name
//   ""              Empty
//   "-2.5"          Minus2Point5
//   " 12 "          Space12Space
//   "１０"           Wide1Wide0
//   "\u2212" "3"    MinusSign3
//   "ー３"           U30FC_Wide3
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace kuorina::case_names {

namespace detail {

inline std::string spelledAscii(char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return std::string(1, c);
    switch (c) {
        case '-': return "Minus";
        case '+': return "Plus";
        case '.': return "Point";
        case ',': return "Comma";
        case '_': return "Underscore";
        case ' ': return "Space";
        case '\t': return "Tab";
        case '\n': return "Newline";
        case '\v': return "VerticalTab";
        case '\f': return "FormFeed";
        case '\r': return "Return";
        default: break;
    }
    char code[8];
    std::snprintf(code, sizeof code, "X%02X_", static_cast<unsigned>(static_cast<unsigned char>(c)));
    return code;
}

// The code point starting at `at`, moving `at` past it; a stray byte stands for itself.
inline char32_t nextCodePoint(std::string_view utf8, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (length == 1 || at + static_cast<std::size_t>(length) > utf8.size()) return byte(at++);
    char32_t point = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) point = (point << 6) | (byte(at + static_cast<std::size_t>(k)) & 0x3F);
    at += static_cast<std::size_t>(length);
    return point;
}

}  // namespace detail

inline std::string spelledAsName(std::string_view utf8) {
    using namespace detail;
    if (utf8.empty()) return "Empty";
    std::string name;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t point = nextCodePoint(utf8, at);
        if (point < 0x80) {
            name += spelledAscii(static_cast<char>(point));
        } else if (point >= 0xFF01 && point <= 0xFF5E) {
            // The full-width forms of ASCII, as a Japanese keyboard types them.
            name += "Wide" + spelledAscii(static_cast<char>(point - 0xFEE0));
        } else if (point == 0x3000) {
            name += "IdeographicSpace";
        } else if (point == 0x2212) {
            name += "MinusSign";
        } else if (point == 0x00A0) {
            name += "NoBreakSpace";
        } else {
            char code[16];
            std::snprintf(code, sizeof code, "U%04X_", static_cast<unsigned>(point));
            name += code;
        }
    }
    return name;
}

}  // namespace kuorina::case_names
