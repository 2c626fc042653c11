#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/value/Value.h"

namespace platform::value {

/// The JSON key under which a record's class alias is written when aliases are kept. A user
/// field of that name (or of it behind more underscores) is written with one more leading
/// underscore, so that it reads back as the field it was.
inline constexpr const char* kClassAliasKey = "__class";

/// The deepest nesting of lists and records JSON is read from or written to. Deeper input
/// is refused rather than followed, so a hostile file cannot exhaust the stack.
inline constexpr int kMaxJsonDepth = 512;

/// A value or text nested deeper than kMaxJsonDepth.
class JsonDepthError : public std::runtime_error {
public:
    JsonDepthError();
};

/// Converts a value to JSON. Functions become null. With keepAliases, a tagged record
/// carries its alias under kClassAliasKey. Throws JsonDepthError for a value nested too deep.
nlohmann::json toJson(const Value& v, bool keepAliases = false);

/// Converts JSON to a value. Whole numbers that fit in 32 bits become integers, others reals.
/// With keepAliases, an object's kClassAliasKey text becomes the record's alias. Throws
/// JsonDepthError for JSON nested too deep.
Value fromJson(const nlohmann::json& j, bool keepAliases = false);

/// Parses JSON text; malformed or too deeply nested text gives nothing (and the reason in
/// `error` when given).
std::optional<Value> parseJson(const std::string& text, bool keepAliases = false,
                               std::string* error = nullptr);

/// Writes compact JSON text straight from the value, without a JSON tree in between: the
/// same text as toJson's tree dumps compactly. Throws JsonDepthError for a value nested too
/// deep.
std::string writeJson(const Value& v, bool keepAliases = false);

}  // namespace platform::value
