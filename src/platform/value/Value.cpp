/*
 * Implements Value as a variant whose lists, records and functions sit behind shared pointers, so
 * copying a value shares its payload. Readers look at the payload in place and fall back when the
 * type differs. Writers go through mutableList or mutableRecord, which first detach a payload that
 * other values share. Equality and toString recurse through nested containers.
 */
#include "platform/value/Value.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace platform::value {

namespace {
// Targets for the accessors that return references when there is nothing to refer to. They live as
// long as the program, so such a reference does not dangle.
const Value kNull;
const List kEmptyList;
const Record kEmptyRecord;
}  // namespace

// The alias counts: two records with equal fields but different aliases are unequal.
bool Record::operator==(const Record& other) const {
    return classAlias == other.classAlias && fields == other.fields;
}

Value::Value(uint32_t u) {
    if (u <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
        data_ = static_cast<int32_t>(u);
    } else {
        // From 2147483648 up the number no longer fits int32_t; a double holds each uint32_t
        // exactly.
        data_ = static_cast<double>(u);
    }
}

Value Value::record(std::string classAlias) {
    Record r;
    r.classAlias = std::move(classAlias);
    return Value(std::move(r));
}

Value::Type Value::type() const {
    // Relies on the enumerators of Type standing in the same order as the variant's alternatives.
    // Change one list and the other must follow.
    return static_cast<Type>(data_.index());
}

bool Value::asBool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&data_))
        return *b;
    return fallback;
}

double Value::asNumber(double fallback) const {
    if (auto* i = std::get_if<int32_t>(&data_))
        return *i;
    if (auto* d = std::get_if<double>(&data_))
        return *d;
    return fallback;
}

int32_t Value::asInt(int32_t fallback) const {
    if (auto* i = std::get_if<int32_t>(&data_))
        return *i;
    if (auto* d = std::get_if<double>(&data_)) {
        if (std::isnan(*d))
            return 0;
        // Truncating before the range test lets 2147483647.9 through as 2147483647. Infinities and
        // other values outside the range give the fallback, since casting them would be undefined
        // behaviour.
        double t = std::trunc(*d);
        if (t < std::numeric_limits<int32_t>::min() || t > std::numeric_limits<int32_t>::max())
            return fallback;
        return static_cast<int32_t>(t);
    }
    return fallback;
}

std::string Value::asText(const std::string& fallback) const {
    if (auto* s = std::get_if<std::string>(&data_))
        return *s;
    return fallback;
}

const List& Value::list() const {
    if (auto* l = std::get_if<std::shared_ptr<List>>(&data_))
        return **l;
    return kEmptyList;
}

const Record& Value::asRecord() const {
    if (auto* r = std::get_if<std::shared_ptr<Record>>(&data_))
        return **r;
    return kEmptyRecord;
}

List& Value::mutableList() {
    // Copy on write: a payload held by another Value is cloned first, so that value does not see
    // the change. The clone is shallow; nested containers stay shared until they are themselves
    // opened for writing. Get the reference anew after copying the Value, because writes through
    // an older one would reach both copies.
    auto* l = std::get_if<std::shared_ptr<List>>(&data_);
    if (!l) {
        data_ = std::make_shared<List>();
        l = std::get_if<std::shared_ptr<List>>(&data_);
    } else if (l->use_count() > 1) {
        *l = std::make_shared<List>(**l);
    }
    return **l;
}

Record& Value::mutableRecord() {
    // Follows the same detaching steps as mutableList.
    auto* r = std::get_if<std::shared_ptr<Record>>(&data_);
    if (!r) {
        data_ = std::make_shared<Record>();
        r = std::get_if<std::shared_ptr<Record>>(&data_);
    } else if (r->use_count() > 1) {
        *r = std::make_shared<Record>(**r);
    }
    return **r;
}

const Value& Value::operator[](const std::string& key) const {
    const auto& fields = asRecord().fields;
    auto it = fields.find(key);
    // Unlike std::map's own operator[], a lookup here does not insert the missing key.
    return it == fields.end() ? kNull : it->second;
}

void Value::set(const std::string& key, Value v) {
    // Taking v by value keeps a record from containing itself: in r.set("self", r) the argument
    // shares the payload, so mutableRecord clones it and the old record is stored inside the new
    // one.
    mutableRecord().fields[key] = std::move(v);
}

bool Value::has(const std::string& key) const {
    // True also for a field that holds null, which operator[] cannot tell from a missing one.
    return asRecord().fields.count(key) > 0;
}

Value Value::call(const List& args) const {
    if (auto* f = std::get_if<std::shared_ptr<const Function>>(&data_)) {
        // A Value can be built from an empty std::function; calling that would throw, so it yields
        // null instead.
        if (*f && **f)
            return (**f)(args);
    }
    return {};
}

bool Value::operator==(const Value& other) const {
    // Numbers are compared before the types are, so integer 1 equals real 1.0. NaN equals nothing,
    // itself included.
    if (isNumber() && other.isNumber())
        return asNumber() == other.asNumber();
    if (data_.index() != other.data_.index())
        return false;
    switch (type()) {
        case Type::Null:
            return true;
        case Type::Boolean:
            return asBool() == other.asBool();
        case Type::Text:
            return asText() == other.asText();
        case Type::List:
            return list() == other.list();
        case Type::Record:
            return asRecord() == other.asRecord();
        case Type::Function:
            // Functions compare by identity: copies of one Value are equal, but two values wrapped
            // separately from the same callable are not.
            return std::get<std::shared_ptr<const Function>>(data_) ==
                   std::get<std::shared_ptr<const Function>>(other.data_);
        default:
            return false;
    }
}

// The result is not JSON: texts and keys are neither quoted nor escaped. Reals use the stream's
// default six significant digits, so 1234567.0 prints as 1.23457e+06 and 2.0 as 2.
std::string Value::toString() const {
    std::ostringstream out;
    switch (type()) {
        case Type::Null:
            return "null";
        case Type::Boolean:
            return asBool() ? "true" : "false";
        case Type::Integer:
            return std::to_string(asInt());
        case Type::Real:
            out << asNumber();
            return out.str();
        case Type::Text:
            return asText();
        case Type::List: {
            out << '[';
            bool first = true;
            for (const auto& v : list()) {
                out << (first ? "" : ",") << v.toString();
                first = false;
            }
            out << ']';
            return out.str();
        }
        case Type::Record: {
            out << '{';
            bool first = true;
            for (const auto& [k, v] : asRecord().fields) {
                out << (first ? "" : ",") << k << ':' << v.toString();
                first = false;
            }
            out << '}';
            return out.str();
        }
        case Type::Function:
            return "function";
    }
    return {};
}

}  // namespace platform::value
