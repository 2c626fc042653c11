/*
 * Searches, filters, compares and copies lists of dynamic values. The lookups share two small
 * templates, one that collects all matches and one that stops at the first, and differ only in the
 * test they pass in. Those tests use the values' own equality, while equals has looser rules that
 * let numbers, Booleans and texts match each other. Comparing nested lists goes back and forth
 * between equals and looselyEqual.
 */
#include "game/hidden_objects/utils/ArrayUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/value/Json.h"

namespace hidden_objects::utils {

namespace {
using platform::value::List;
using platform::value::Value;

/// The value as a number for loose comparison: Booleans count 0 or 1, texts are read whole
/// (the empty text is 0, other texts that are no number are NaN).
double looseNumber(const Value& v) {
    if (v.isBoolean())
        return v.asBool() ? 1 : 0;
    if (v.isText()) {
        const std::string text = v.asText();
        // Text of nothing but blanks would leave strtod with no number to read, so it is answered
        // here as 0.
        if (text.find_first_not_of(" \t\n\r") == std::string::npos)
            return 0;
        char* end = nullptr;
        const double n = std::strtod(text.c_str(), &end);
        // The whole text must be used up: "12" gives 12, but "12px" stops at "p" and gives NaN,
        // which equals nothing, not even another NaN.
        return end && *end == '\0' ? n : std::nan("");
    }
    return v.asNumber(std::nan(""));
}

bool isScalar(const Value& v) {
    return v.isNumber() || v.isBoolean() || v.isText();
}

// Cases run from special to general. Two texts are compared exactly, so "1" and "1.0" differ,
// although the number 1 equals each of them; true equals "1" as well, since both read as 1. Nested
// lists get the loose rules only if recursive is set.
bool looselyEqual(const Value& a, const Value& b, bool notOrdered, bool recursive) {
    if (a.isList() && b.isList())
        return recursive ? ArrayUtils::equals(a.list(), b.list(), notOrdered, true) : a == b;
    if (a.isText() && b.isText())
        return a.asText() == b.asText();
    if (isScalar(a) && isScalar(b))
        return looseNumber(a) == looseNumber(b);
    return a == b;
}

/// The text a list sorts by: texts as they are, numbers in their shortest form.
std::string sortText(const Value& v) {
    if (v.isText())
        return v.asText();
    if (v.isNumber()) {
        char buffer[32];
        // Fifteen significant digits hide tiny rounding differences: 0.1 + 0.2 gives "0.3". The
        // result is at most some twenty characters, so it fits the buffer.
        std::snprintf(buffer, sizeof buffer, "%.15g", v.asNumber());
        return buffer;
    }
    if (v.isBoolean())
        return v.asBool() ? "true" : "false";
    return v.toString();
}

// An empty set of wanted pairs matches every item, whereas in hasAnyKey it matches none.
bool hasAllKeys(const Value& item, const Value& keyValues) {
    const auto& wanted = keyValues.asRecord().fields;
    return std::all_of(wanted.begin(), wanted.end(), [&](const auto& kv) {
        return item.has(kv.first) && item[kv.first] == kv.second;
    });
}

bool hasAnyKey(const Value& item, const Value& keyValues) {
    const auto& wanted = keyValues.asRecord().fields;
    return std::any_of(wanted.begin(), wanted.end(), [&](const auto& kv) {
        return item.has(kv.first) && item[kv.first] == kv.second;
    });
}

// Copies the matches in their original order and leaves the input as it is.
template <typename Pred>
List filter(const List& in, Pred pred) {
    List out;
    for (const auto& item : in)
        if (pred(item))
            out.push_back(item);
    return out;
}

template <typename Pred>
Value first(const List& in, Pred pred) {
    for (const auto& item : in)
        if (pred(item))
            return item;
    // No match gives a default Value, so callers must check the result before using it as an item.
    return Value();
}
}  // namespace

// Returns the first index at or after from whose text contains the fragment. An empty fragment
// matches the entry at from itself; a from past the end gives -1.
int32_t ArrayUtils::findPartialMatchIndex(const std::vector<std::string>& a,
                                          const std::string& fragment, size_t from) {
    for (size_t i = from; i < a.size(); ++i)
        if (a[i].find(fragment) != std::string::npos)
            return static_cast<int32_t>(i);
    return -1;
}

Value ArrayUtils::getItemByKeys(const List& in, const Value& kv) {
    return first(in, [&](const Value& v) { return hasAllKeys(v, kv); });
}

List ArrayUtils::getItemsByKeys(const List& in, const Value& kv) {
    return filter(in, [&](const Value& v) { return hasAllKeys(v, kv); });
}

Value ArrayUtils::getItemByAnyKey(const List& in, const Value& kv) {
    return first(in, [&](const Value& v) { return hasAnyKey(v, kv); });
}

List ArrayUtils::getItemsByAnyKey(const List& in, const Value& kv) {
    return filter(in, [&](const Value& v) { return hasAnyKey(v, kv); });
}

Value ArrayUtils::getItemByKey(const List& in, const std::string& key, const Value& match) {
    // The key must be present, so an item without it does not match even when the wanted value is
    // a default one.
    return first(in, [&](const Value& v) { return v.has(key) && v[key] == match; });
}

List ArrayUtils::getItemsByKey(const List& in, const std::string& key, const Value& match) {
    return filter(in, [&](const Value& v) { return v.has(key) && v[key] == match; });
}

Value ArrayUtils::getItemByType(const List& in, const std::string& alias) {
    return first(in,
                 [&](const Value& v) { return v.isRecord() && v.asRecord().classAlias == alias; });
}

List ArrayUtils::getItemsByType(const List& in, const std::string& alias) {
    return filter(in,
                  [&](const Value& v) { return v.isRecord() && v.asRecord().classAlias == alias; });
}

List ArrayUtils::getValuesByKey(const List& in, const std::string& key) {
    List out;
    for (const auto& item : in)
        if (item.has(key))
            out.push_back(item[key]);
    return out;
}

// Takes both lists by value, so sorting them here leaves the caller's order alone.
bool ArrayUtils::equals(List aArrayA, List aArrayB, bool bNotOrdered, bool bRecursive) {
    if (aArrayA.size() != aArrayB.size())
        return false;
    if (bNotOrdered) {
        // Sorting by text only has to put both lists into the same order, not a numeric one: [2,
        // 10] and [10, 2] both become 10, 2 and then compare equal item by item.
        auto byText = [](const Value& x, const Value& y) { return sortText(x) < sortText(y); };
        std::stable_sort(aArrayA.begin(), aArrayA.end(), byText);
        std::stable_sort(aArrayB.begin(), aArrayB.end(), byText);
    }
    for (size_t i = 0; i < aArrayA.size(); ++i)
        if (!looselyEqual(aArrayA[i], aArrayB[i], bNotOrdered, bRecursive))
            return false;
    return true;
}

// Copies by writing the list as JSON and reading it back, so nested lists and records become new
// ones too. Only what survives that trip is kept, and a failed parse gives an empty list.
List ArrayUtils::clone(const List& source_arr) {
    auto copy =
        platform::value::parseJson(platform::value::writeJson(Value(source_arr), true), true);
    return copy ? copy->list() : List{};
}

}  // namespace hidden_objects::utils
