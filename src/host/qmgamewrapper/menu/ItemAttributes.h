#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <pugixml.hpp>

namespace qmgamewrapper::menu {

/// Lenient reading of the attributes of an overlay file's elements: an absent attribute is
/// the empty text, and a number that does not parse is 0.
namespace attributes {

/// The attribute's text, or nothing when the element does not carry it.
std::optional<std::string> find(const pugi::xml_node& node, const char* name);
/// The attribute's text, or the empty text.
std::string text(const pugi::xml_node& node, const char* name);
/// A decimal number ("12", ".8", "-3.5"); 0 for anything else.
double number(const std::string& text);
/// The attribute as a number; 0 when absent or malformed.
double number(const pugi::xml_node& node, const char* name);
/// A colour number, decimal or with the prefix "0x"; 0 (black) for anything else.
uint32_t colour(const std::string& text);

}  // namespace attributes

}  // namespace qmgamewrapper::menu
