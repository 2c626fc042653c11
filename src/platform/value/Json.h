#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/value/Value.h"

namespace platform::value {

/// The JSON key under which a record's class alias is written when aliases are kept.
inline constexpr const char* kClassAliasKey = "__class";

/// Converts a value to JSON. Functions become null. With keepAliases, a tagged record
/// carries its alias under kClassAliasKey.
nlohmann::json toJson(const Value& v, bool keepAliases = false);

/// Converts JSON to a value. Whole numbers that fit in 32 bits become integers, others reals.
/// With keepAliases, an object's kClassAliasKey text becomes the record's alias.
Value fromJson(const nlohmann::json& j, bool keepAliases = false);

/// Parses JSON text; malformed text gives nothing (and the error in `error` when given).
std::optional<Value> parseJson(const std::string& text, bool keepAliases = false,
                               std::string* error = nullptr);

/// Writes compact JSON text.
std::string writeJson(const Value& v, bool keepAliases = false);

}  // namespace platform::value
