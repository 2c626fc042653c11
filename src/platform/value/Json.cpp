/*
 * Converts between Value and JSON by three routes: a recursive walk from value to tree, a
 * recursive walk from tree to value, and a parser-driven build from text to value. The walks start
 * at depth 0 and pass depth + 1 to each child, while the text route counts its stack of open
 * containers, so they share one nesting limit. With keepAliases, writing escapes the user keys
 * that resemble the alias key and both readers undo it; the flag must match on both sides for a
 * round trip.
 */
#include "platform/value/Json.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/value/JsonKeys.h"

namespace platform::value {

namespace {

using json_keys::escapeKey;
using json_keys::unescapeKey;

nlohmann::json toJsonAt(const Value& v, bool keepAliases, int depth);

nlohmann::json listToJson(const List& list, bool keepAliases, int depth) {
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    auto out = nlohmann::json::array();
    for (const auto& item : list)
        out.push_back(toJsonAt(item, keepAliases, depth + 1));
    return out;
}

nlohmann::json recordToJson(const Record& r, bool keepAliases, int depth) {
    auto out = nlohmann::json::object();
    // With aliases kept, a user field "__class" is written as "___class", so it cannot collide
    // with the alias entry added after the loop. Without them, keys pass unchanged and the alias
    // is dropped.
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
        // Only containers are checked, and before descending: the outermost is at depth 0, so 512
        // nested levels pass and the 513th throws. A scalar inside the deepest allowed container
        // is still written.
        case Value::Type::Record:
            if (depth >= kMaxJsonDepth)
                throw JsonDepthError();
            return v.isList() ? listToJson(v.list(), keepAliases, depth)
                              : recordToJson(v.asRecord(), keepAliases, depth);
    }
    return nullptr;
}

// Whole numbers that fit in 32 bits become integers, others reals.
Value wholeNumber(int64_t i) {
    // 2147483647 stays an integer, while 2147483648 becomes a real. Beyond 2^53 in magnitude the
    // real may be rounded to a neighbouring whole number.
    if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
        return Value(static_cast<int32_t>(i));
    return Value(static_cast<double>(i));
}

Value wholeNumber(uint64_t u) {
    // The limit is cast to unsigned so that both sides compare as unsigned; no lower bound is
    // needed.
    if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return Value(static_cast<int32_t>(u));
    return Value(static_cast<double>(u));
}

// Expects a JSON number. Unsigned values are read as uint64_t before the signed case, because
// those above the int64_t maximum would not survive a signed read.
Value numberFromJson(const nlohmann::json& j) {
    if (j.is_number_float())
        return Value(j.get<double>());
    if (j.is_number_unsigned())
        return wholeNumber(j.get<uint64_t>());
    return wholeNumber(j.get<int64_t>());
}

Value fromJsonAt(const nlohmann::json& j, bool keepAliases, int depth);

Value recordFromJson(const nlohmann::json& j, bool keepAliases, int depth) {
    Record r;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Only a text value is taken as the alias. With any other type the entry falls through and
        // is kept as an ordinary field, whose key unescapeKey leaves alone.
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
    // Same boundary as in toJsonAt, tested before any child is visited.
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
        // JSON null ends up here, as do binary and discarded nodes, which have no counterpart in
        // Value.
        default:
            return Value();
    }
}

// Builds values straight from the parser's events, without a JSON tree in between, and
// stops at the first list or record past kMaxJsonDepth.
class ValueBuilder {
public:
    explicit ValueBuilder(bool keepAliases) : keepAliases_(keepAliases) {}

    // Each scalar event becomes a Value and goes through put, which knows where it belongs.
    // Returning true tells the parser to go on.
    bool null() { return put(Value()); }
    bool boolean(bool b) { return put(Value(b)); }
    bool number_integer(int64_t i) { return put(wholeNumber(i)); }
    bool number_unsigned(uint64_t u) { return put(wholeNumber(u)); }
    bool number_float(double d, const std::string&) { return put(Value(d)); }
    bool string(std::string& s) { return put(Value(std::move(s))); }
    bool binary(nlohmann::json::binary_t&) { return put(Value()); }
    bool start_object(size_t) { return open(false); }
    // The key waits in the open record until its value is complete, which for a nested container
    // is only at its closing bracket. A key event comes only inside an object, so the stack is not
    // empty here.
    bool key(std::string& k) {
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(size_t) { return open(true); }
    bool end_array() { return close(); }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) {
        error_ = "malformed JSON";
        return false;
    }

    // Call once, after parsing: the value is moved out. An empty error_ is the sole sign of
    // success, so each path that stops the parse must set it.
    std::optional<Value> result(std::string* error) {
        if (error_.empty())
            return std::move(result_);
        if (error)
            *error = error_;
        return std::nullopt;
    }

private:
    // One container still being filled. isList tells which of list and record is in use; key is
    // the pending field name and matters only for records.
    struct Open {
        bool isList;
        List list;
        Record record;
        std::string key;
    };

    bool open(bool isList) {
        // The stack size equals the depth of the container about to open, so this refuses the same
        // 513th level as the tree walks. It returns false instead of throwing, which ends the
        // parse.
        if (open_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
            error_ = JsonDepthError().what();
            return false;
        }
        open_.push_back({isList, {}, {}, {}});
        return true;
    }
    bool close() {
        // The finished container must leave the stack before put runs, so that put sees its
        // parent. For [[1]], the inner close adds [1] to the outer list; the outer close finds the
        // stack empty and stores the result.
        Open done = std::move(open_.back());
        open_.pop_back();
        return put(done.isList ? Value(std::move(done.list)) : Value(std::move(done.record)));
    }
    bool put(Value v) {
        if (open_.empty()) {
            result_ = std::move(v);
            return true;
        }
        Open& into = open_.back();
        if (into.isList) {
            into.list.push_back(std::move(v));
        } else if (keepAliases_ && into.key == kClassAliasKey && v.isText()) {
            into.record.classAlias = v.asText();
        } else {
            // Our own files list keys in order, so the hint makes each insert constant time;
            // a repeated key keeps its last value.
            auto& fields = into.record.fields;
            // Emplacing leaves an existing entry untouched, so a null placeholder goes in and the
            // value is assigned afterwards. A hint that is wrong because keys are out of order
            // costs only time, not correctness.
            auto at = fields.emplace_hint(
                fields.end(), keepAliases_ ? unescapeKey(std::move(into.key)) : std::move(into.key),
                Value());
            at->second = std::move(v);
        }
        return true;
    }

    bool keepAliases_;
    // Innermost container last; empty before the root opens and after it closes.
    std::vector<Open> open_;
    Value result_;
    std::string error_;
};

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
    ValueBuilder builder(keepAliases);
    // The return value can be ignored because the builder records each failure itself.
    nlohmann::json::sax_parse(text, &builder);
    return builder.result(error);
}

}  // namespace platform::value
