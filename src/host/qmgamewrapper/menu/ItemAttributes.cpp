/*
 * Turns attribute texts into strings, numbers and colours without reporting failure: a number or
 * colour has to use up the whole text, and anything left over gives 0.
 */
#include "host/qmgamewrapper/menu/ItemAttributes.h"

#include <charconv>
#include <cmath>

namespace qmgamewrapper::menu::attributes {

std::optional<std::string> find(const pugi::xml_node& node, const char* name) {
    auto attribute = node.attribute(name);
    if (!attribute)
        return std::nullopt;
    return std::string(attribute.value());
}

std::string text(const pugi::xml_node& node, const char* name) {
    return node.attribute(name).value();
}

double number(const std::string& text) {
    double value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [at, error] = std::from_chars(begin, end, value);
    // "12px" stops at the "p" and gives 0, as does an empty text. from_chars also accepts "inf"
    // and "nan", which the finite test turns into 0.
    if (error != std::errc() || at != end || !std::isfinite(value))
        return 0;
    return value;
}

double number(const pugi::xml_node& node, const char* name) {
    return number(text(node, name));
}

uint32_t colour(const std::string& text) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* begin = text.data() + (hex ? 2 : 0);
    const char* end = text.data() + text.size();
    uint32_t value = 0;
    auto [at, error] = std::from_chars(begin, end, value, hex ? 16 : 10);
    if (error != std::errc() || at != end)
        return 0;
    // Only the low 24 bits stay: "0xFF112233" becomes 0x112233. A value beyond 32 bits has already
    // failed above and given 0.
    return value & 0xFFFFFF;
}

}  // namespace qmgamewrapper::menu::attributes
