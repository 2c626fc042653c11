#include "platform/value/Json.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace platform::value {

namespace {

constexpr std::string_view kAliasTail = "_class";

// A user key that would read back as the alias key, or as one of its escaped forms: one or
// more underscores, then "_class".
bool isAliasLike(std::string_view key) {
    if (key.size() < kAliasTail.size() + 1 || !key.ends_with(kAliasTail))
        return false;
    auto head = key.substr(0, key.size() - kAliasTail.size());
    return head.find_first_not_of('_') == std::string_view::npos;
}

std::string escapeKey(const std::string& key) {
    return isAliasLike(key) ? "_" + key : key;
}

// The escaped alias-like keys lose the underscore writing added; the alias key itself is
// handled by the caller.
std::string unescapeKey(const std::string& key) {
    return isAliasLike(key) && key != kClassAliasKey ? key.substr(1) : key;
}

nlohmann::json toJsonAt(const Value& v, bool keepAliases, int depth);

nlohmann::json listToJson(const List& list, bool keepAliases, int depth) {
    auto out = nlohmann::json::array();
    for (const auto& item : list)
        out.push_back(toJsonAt(item, keepAliases, depth + 1));
    return out;
}

nlohmann::json recordToJson(const Record& r, bool keepAliases, int depth) {
    auto out = nlohmann::json::object();
    for (const auto& [k, item] : r.fields)
        out[keepAliases ? escapeKey(k) : k] = toJsonAt(item, keepAliases, depth + 1);
    if (keepAliases && !r.classAlias.empty())
        out[kClassAliasKey] = r.classAlias;
    return out;
}

nlohmann::json toJsonAt(const Value& v, bool keepAliases, int depth) {
    switch (v.type()) {
        case Value::Type::Null:
        case Value::Type::Function:
            return nullptr;
        case Value::Type::Boolean:
            return v.asBool();
        case Value::Type::Integer:
            return v.asInt();
        case Value::Type::Real: {
            double d = v.asNumber();
            // JSON has no NaN or infinity; they are written as null.
            if (!std::isfinite(d))
                return nullptr;
            return d;
        }
        case Value::Type::Text:
            return v.asText();
        case Value::Type::List:
        case Value::Type::Record:
            if (depth >= kMaxJsonDepth)
                throw JsonDepthError();
            return v.isList() ? listToJson(v.list(), keepAliases, depth)
                              : recordToJson(v.asRecord(), keepAliases, depth);
    }
    return nullptr;
}

Value numberFromJson(const nlohmann::json& j) {
    if (j.is_number_float())
        return Value(j.get<double>());
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return Value(static_cast<int32_t>(u));
        return Value(static_cast<double>(u));
    }
    auto i = j.get<int64_t>();
    if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
        return Value(static_cast<int32_t>(i));
    return Value(static_cast<double>(i));
}

Value fromJsonAt(const nlohmann::json& j, bool keepAliases, int depth);

Value recordFromJson(const nlohmann::json& j, bool keepAliases, int depth) {
    Record r;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (keepAliases && it.key() == kClassAliasKey && it.value().is_string()) {
            r.classAlias = it.value().get<std::string>();
            continue;
        }
        r.fields[keepAliases ? unescapeKey(it.key()) : it.key()] =
            fromJsonAt(it.value(), keepAliases, depth + 1);
    }
    return Value(std::move(r));
}

Value fromJsonAt(const nlohmann::json& j, bool keepAliases, int depth) {
    if (j.is_structured() && depth >= kMaxJsonDepth)
        throw JsonDepthError();
    switch (j.type()) {
        case nlohmann::json::value_t::boolean:
            return Value(j.get<bool>());
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return numberFromJson(j);
        case nlohmann::json::value_t::string:
            return Value(j.get<std::string>());
        case nlohmann::json::value_t::array: {
            List out;
            out.reserve(j.size());
            for (const auto& item : j)
                out.push_back(fromJsonAt(item, keepAliases, depth + 1));
            return Value(std::move(out));
        }
        case nlohmann::json::value_t::object:
            return recordFromJson(j, keepAliases, depth);
        default:
            return Value();
    }
}

// Whether the text opens more than kMaxJsonDepth lists and records at once, counted outside
// strings. Checked before parsing, so that no parser or converter meets such a tree.
bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

JsonDepthError::JsonDepthError()
    : std::runtime_error("JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels") {}

nlohmann::json toJson(const Value& v, bool keepAliases) {
    return toJsonAt(v, keepAliases, 0);
}

Value fromJson(const nlohmann::json& j, bool keepAliases) {
    return fromJsonAt(j, keepAliases, 0);
}

std::optional<Value> parseJson(const std::string& text, bool keepAliases, std::string* error) {
    if (nestsTooDeep(text)) {
        if (error)
            *error = JsonDepthError().what();
        return std::nullopt;
    }
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error)
            *error = "malformed JSON";
        return std::nullopt;
    }
    return fromJson(j, keepAliases);
}

std::string writeJson(const Value& v, bool keepAliases) {
    return toJson(v, keepAliases).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform::value
