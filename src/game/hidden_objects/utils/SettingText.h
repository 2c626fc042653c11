#pragma once

#include <cstdint>
#include <string>

namespace hidden_objects::utils {

/// Readers of setting texts in the configuration files.
/// A flag: true only for the exact text "true".
bool readFlag(const std::string& text);
/// The whole text as a number: decimal (sign, fraction, exponent) or hexadecimal after "0x"
/// (either case); white space around it is ignored; the empty text reads 0; any other text
/// is not a number (NaN).
double readNumber(const std::string& text);
/// readNumber into an integer field (not a number reads 0).
int32_t readInt(const std::string& text);
uint32_t readUint(const std::string& text);
/// readNumber into a real field; not a number reads 0.
double readReal(const std::string& text);
/// The leading integer of the text: optional sign, then digits ("0x" switches to hex);
/// reading stops at the first other character; no leading number gives 0.
int32_t readLeadingInt(const std::string& text);

}  // namespace hidden_objects::utils
