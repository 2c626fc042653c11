#include "platform/value/Json.h"

#include <cmath>
#include <limits>

namespace platform::value {

nlohmann::json toJson(const Value& v, bool keepAliases) {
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
        case Value::Type::List: {
            auto out = nlohmann::json::array();
            for (const auto& item : v.list())
                out.push_back(toJson(item, keepAliases));
            return out;
        }
        case Value::Type::Record: {
            auto out = nlohmann::json::object();
            const auto& r = v.asRecord();
            for (const auto& [k, item] : r.fields)
                out[k] = toJson(item, keepAliases);
            if (keepAliases && !r.classAlias.empty())
                out[kClassAliasKey] = r.classAlias;
            return out;
        }
    }
    return nullptr;
}

Value fromJson(const nlohmann::json& j, bool keepAliases) {
    switch (j.type()) {
        case nlohmann::json::value_t::boolean:
            return Value(j.get<bool>());
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: {
            if (j.is_number_unsigned()) {
                auto u = j.get<uint64_t>();
                if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                    return Value(static_cast<int32_t>(u));
                return Value(static_cast<double>(u));
            }
            auto i = j.get<int64_t>();
            if (i >= std::numeric_limits<int32_t>::min() &&
                i <= std::numeric_limits<int32_t>::max())
                return Value(static_cast<int32_t>(i));
            return Value(static_cast<double>(i));
        }
        case nlohmann::json::value_t::number_float:
            return Value(j.get<double>());
        case nlohmann::json::value_t::string:
            return Value(j.get<std::string>());
        case nlohmann::json::value_t::array: {
            List out;
            out.reserve(j.size());
            for (const auto& item : j)
                out.push_back(fromJson(item, keepAliases));
            return Value(std::move(out));
        }
        case nlohmann::json::value_t::object: {
            Record r;
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (keepAliases && it.key() == kClassAliasKey && it.value().is_string()) {
                    r.classAlias = it.value().get<std::string>();
                    continue;
                }
                r.fields[it.key()] = fromJson(it.value(), keepAliases);
            }
            return Value(std::move(r));
        }
        default:
            return Value();
    }
}

std::optional<Value> parseJson(const std::string& text, bool keepAliases, std::string* error) {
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
