#pragma once

#include <string>
#include <string_view>

#include "platform/value/Json.h"

namespace platform::value::json_keys {

/// A user key that would read back as the alias key, or as one of its escaped forms: one or
/// more underscores, then "_class".
inline bool isAliasLike(std::string_view key) {
    constexpr std::string_view tail = "_class";
    if (key.size() < tail.size() + 1 || !key.ends_with(tail))
        return false;
    auto head = key.substr(0, key.size() - tail.size());
    return head.find_first_not_of('_') == std::string_view::npos;
}

/// The key as written when aliases are kept.
inline std::string escapeKey(const std::string& key) {
    return isAliasLike(key) ? "_" + key : key;
}

/// The escaped alias-like keys lose the underscore writing added; the alias key itself is
/// handled by the caller.
inline std::string unescapeKey(std::string key) {
    if (isAliasLike(key) && key != kClassAliasKey)
        key.erase(0, 1);
    return key;
}

}  // namespace platform::value::json_keys
