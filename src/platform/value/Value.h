#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::value {

class Value;

/// A list of dynamic values.
using List = std::vector<Value>;

/// A callable carried inside a value (bridge callbacks, by-name calls).
using Function = std::function<Value(const List&)>;

/// A record of named fields; a record made from a registered class keeps that class's alias.
struct Record {
    std::string classAlias;
    std::map<std::string, Value> fields;

    bool operator==(const Record& other) const;
};

/// The one dynamic value type used by the bridge, the local stores and JSON.
/// Lists and records are held by value, so a value can never contain itself.
class Value {
public:
    enum class Type { Null, Boolean, Integer, Real, Text, List, Record, Function };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int32_t i) : data_(i) {}
    Value(uint32_t u);
    Value(double d) : data_(d) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(List l) : data_(std::make_shared<List>(std::move(l))) {}
    Value(Record r) : data_(std::make_shared<Record>(std::move(r))) {}
    Value(Function f) : data_(std::make_shared<const Function>(std::move(f))) {}

    /// Makes an empty record, tagged with a class alias when one is given.
    static Value record(std::string classAlias = {});

    Type type() const;
    bool isNull() const { return type() == Type::Null; }
    bool isBoolean() const { return type() == Type::Boolean; }
    bool isNumber() const { return type() == Type::Integer || type() == Type::Real; }
    bool isText() const { return type() == Type::Text; }
    bool isList() const { return type() == Type::List; }
    bool isRecord() const { return type() == Type::Record; }
    bool isFunction() const { return type() == Type::Function; }

    /// Lenient readers: a value of another type gives the fallback.
    bool asBool(bool fallback = false) const;
    double asNumber(double fallback = 0.0) const;
    /// Truncates toward zero; a real that is not a number, or is out of range, gives the fallback.
    int32_t asInt(int32_t fallback = 0) const;
    std::string asText(const std::string& fallback = {}) const;

    /// The list or record inside; a value of another type gives an empty one.
    const List& list() const;
    const Record& asRecord() const;
    /// Mutable access: a value of another type becomes an empty list or record first.
    List& mutableList();
    Record& mutableRecord();

    /// Field access on a record; a missing field, or a value that is no record, gives null.
    const Value& operator[](const std::string& key) const;
    /// Sets a field, turning the value into a record first when it is none.
    void set(const std::string& key, Value v);
    bool has(const std::string& key) const;

    /// Calls a function value; any other value yields null.
    Value call(const List& args = {}) const;

    bool operator==(const Value& other) const;

    /// A short readable form for logs and test messages.
    std::string toString() const;

private:
    // Shared pointers keep Value cheap to copy; writers copy before changing a shared payload.
    std::variant<std::monostate, bool, int32_t, double, std::string, std::shared_ptr<List>,
                 std::shared_ptr<Record>, std::shared_ptr<const Function>>
        data_;
};

}  // namespace platform::value
