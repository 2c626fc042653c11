/*
 * Reads setting texts as flags, integers and reals. readNumber is strict: after trimming, the
 * whole text must be a number, empty text gives 0 and anything else NaN. readInt, readUint and
 * readReal build on it and turn NaN into 0. readLeadingInt scans for itself and stops at the first
 * character that does not fit.
 */
#include "game/hidden_objects/utils/SettingText.h"

#include "game/hidden_objects/utils/IntConversion.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <regex>

namespace hidden_objects::utils {

namespace {
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

bool isHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Expects a character that isHexDigit accepts; 'F' and 'f' both give 15.
int hexDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c))
               ? c - '0'
               : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// Summing in a double means long texts lose low digits instead of overflowing. For "1F" it
// computes 1 * 16 + 15 = 31.
double hexValue(const std::string& digits) {
    double v = 0;
    for (char c : digits)
        v = v * 16 + hexDigit(c);
    return v;
}
}  // namespace

// The match is exact: "True", "1" and " true" all give false.
bool readFlag(const std::string& text) {
    return text == "true";
}

double readNumber(const std::string& text) {
    std::string t = trim(text);
    if (t.empty())
        return 0;
    double sign = 1;
    std::string body = t;
    if (body[0] == '+' || body[0] == '-') {
        if (body[0] == '-')
            sign = -1;
        body = body.substr(1);
    }
    // A bare "0x" is too short for this branch and fails the decimal pattern below, giving NaN.
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        std::string digits = body.substr(2);
        for (char c : digits)
            if (!isHexDigit(c))
                return std::numeric_limits<double>::quiet_NaN();
        return sign * hexValue(digits);
    }
    // The pattern is needed because strtod alone would accept "12px" as 12 and also read "inf".
    // "5.", ".5" and "1e3" pass.
    static const std::regex decimal(R"(^(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)");
    if (!std::regex_match(body, decimal))
        return std::numeric_limits<double>::quiet_NaN();
    return sign * std::strtod(body.c_str(), nullptr);
}

int32_t readInt(const std::string& text) {
    return toInt32(readNumber(text));
}

uint32_t readUint(const std::string& text) {
    // A negative text wraps instead of being refused: "-1" gives 4294967295.
    return toUint32(readNumber(text));
}

double readReal(const std::string& text) {
    double v = readNumber(text);
    // Only NaN is replaced; "1e999" comes through as infinity.
    return std::isnan(v) ? 0 : v;
}

// Takes what it can from the front: "12px" gives 12, "3.9" gives 3, "-0x1F" gives -31, and text
// without leading digits gives 0.
int32_t readLeadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    double sign = 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            sign = -1;
        ++i;
    }
    int base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    double v = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        bool ok = base == 16 ? isHexDigit(c) : std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (!ok)
            break;
        int digit = hexDigit(c);
        v = v * base + digit;
        any = true;
    }
    // Values too large for 32 bits wrap: "4294967297" gives 1.
    return any ? toInt32(sign * v) : 0;
}

}  // namespace hidden_objects::utils
