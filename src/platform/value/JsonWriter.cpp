#include "platform/value/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/value/JsonKeys.h"

namespace platform::value {

namespace {

using json_keys::escapeKey;
using json_keys::isAliasLike;

// Text that JSON takes as it stands: printable ASCII without quotes or backslashes. Most keys
// and saved texts are such; the JSON library escapes the rest.
bool plainText(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
    });
}

/// Writes JSON text straight from values, without a JSON tree in between: byte for byte the
/// JSON library's compact form of toJson's tree. Reals and texts that need escaping are left
/// to the library, whose forms of them are the stored files' forms.
class Writer {
public:
    explicit Writer(bool keepAliases) : keepAliases_(keepAliases) {}

    void value(const Value& v, int depth) {
        switch (v.type()) {
            case Value::Type::Null:
            case Value::Type::Function:
                out_ += "null";
                return;
            case Value::Type::Boolean:
                out_ += v.asBool() ? "true" : "false";
                return;
            case Value::Type::Integer:
                integer(v.asInt());
                return;
            case Value::Type::Real:
                real(v.asNumber());
                return;
            case Value::Type::Text:
                text(v.asText());
                return;
            case Value::Type::List:
            case Value::Type::Record:
                if (depth >= kMaxJsonDepth)
                    throw JsonDepthError();
                if (v.isList())
                    list(v.list(), depth);
                else
                    record(v.asRecord(), depth);
                return;
        }
    }

    std::string take() { return std::move(out_); }

private:
    void integer(int32_t i) {
        char buffer[16];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, i).ptr;
        out_.append(buffer, end);
    }

    void real(double d) {
        // JSON has no NaN or infinity; they are written as null.
        if (!std::isfinite(d))
            out_ += "null";
        else
            out_ += nlohmann::json(d).dump();
    }

    void text(const std::string& s) {
        if (!plainText(s)) {
            out_ +=
                nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
        out_ += '"';
        out_ += s;
        out_ += '"';
    }

    void list(const List& items, int depth) {
        out_ += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            if (i)
                out_ += ',';
            value(items[i], depth + 1);
        }
        out_ += ']';
    }

    void record(const Record& r, int depth) {
        out_ += '{';
        if (keepAliases_ && needsResorting(r)) {
            aliasedRecord(r, depth);
        } else {
            bool first = true;
            for (const auto& [key, item] : r.fields)
                field(key, item, depth, first);
        }
        out_ += '}';
    }

    // Escaped keys and the alias key sort apart from the fields' own order.
    static bool needsResorting(const Record& r) {
        return !r.classAlias.empty() ||
               std::any_of(r.fields.begin(), r.fields.end(),
                           [](const auto& f) { return isAliasLike(f.first); });
    }

    void aliasedRecord(const Record& r, int depth) {
        Value alias(r.classAlias);
        std::vector<std::pair<std::string, const Value*>> fields;
        for (const auto& [key, item] : r.fields)
            fields.emplace_back(escapeKey(key), &item);
        if (!r.classAlias.empty())
            fields.emplace_back(kClassAliasKey, &alias);
        std::sort(fields.begin(), fields.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        bool first = true;
        for (const auto& [key, item] : fields)
            field(key, *item, depth, first);
    }

    void field(const std::string& key, const Value& item, int depth, bool& first) {
        if (!first)
            out_ += ',';
        first = false;
        text(key);
        out_ += ':';
        value(item, depth + 1);
    }

    bool keepAliases_;
    std::string out_;
};

}  // namespace

std::string writeJson(const Value& v, bool keepAliases) {
    Writer writer(keepAliases);
    writer.value(v, 0);
    return writer.take();
}

}  // namespace platform::value
