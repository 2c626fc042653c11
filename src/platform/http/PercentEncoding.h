#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform::http {

/// Named values sent as a form or a query, in the order given (a name may repeat).
using Variables = std::vector<std::pair<std::string, std::string>>;

/// Percent-encodes every byte except letters, digits and "-._~", so the result is safe as a
/// query value, a form value or a path segment.
std::string percentEncode(const std::string& text);

/// Decodes "%XX" sequences; a "%" not followed by two hex digits is kept as it is.
std::string percentDecode(const std::string& text);

/// Form encoding: "name=value" pairs, each side percent-encoded, joined by "&".
std::string encodeForm(const Variables& variables);

/// Reads form encoding back; "+" stands for a space, a pair without "=" has an empty value,
/// empty pairs are skipped.
Variables decodeForm(const std::string& text);

}  // namespace platform::http
