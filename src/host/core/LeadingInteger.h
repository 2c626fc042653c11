#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace core {

/// The whole number a text begins with, read the way the runtime's integer parse reads it:
/// blanks first, an optional sign, then decimal digits, or hexadecimal digits after "0x".
/// Whatever follows the digits is ignored. None when no digit starts the text; a number too
/// large for 32 bits is held at the nearest end of the range.
struct LeadingInteger {
    static std::optional<int32_t> parse(std::string_view text) {
        size_t at = text.find_first_not_of(" \t\r\n");
        if (at == std::string_view::npos)
            return std::nullopt;
        bool negative = false;
        if (text[at] == '+' || text[at] == '-')
            negative = text[at++] == '-';
        int base = 10;
        if (text.substr(at, 2) == "0x" || text.substr(at, 2) == "0X") {
            base = 16;
            at += 2;
        }
        constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
        int64_t value = 0;
        size_t digits = 0;
        for (; at < text.size(); ++at, ++digits) {
            const int digit = digitValue(text[at], base);
            if (digit < 0)
                break;
            value = std::min(value * base + digit, kLimit);
        }
        if (digits == 0)
            return std::nullopt;
        if (negative)
            return static_cast<int32_t>(-value);
        return static_cast<int32_t>(std::min(value, kLimit - 1));
    }

private:
    static int digitValue(char c, int base) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (base == 16 && c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
};

}  // namespace core
