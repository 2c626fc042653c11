/*
 * Searches over lists of dynamic values, plus one over plain strings. The record searches pair one
 * of two loops, which stop at the first hit or gather every hit, with a predicate on keys or class
 * alias. Results keep the list's order, and the input is never changed. A search for one item that
 * finds nothing yields an empty Value, while a search for several yields an empty list.
 */
#include "hidden_objects/utils/ArrayUtils.h"

namespace hidden_objects::utils {

namespace {
using platform::value::List;
using platform::value::Value;

// A key counts only when the item has it and its value is equal, so a missing key never matches a
// wanted empty value. With no wanted pairs every item matches.
bool hasAllKeys(const Value& item, const Value& keyValues) {
    const auto& wanted = keyValues.asRecord().fields;
    return std::all_of(wanted.begin(), wanted.end(), [&](const auto& kv) {
        return item.has(kv.first) && item[kv.first] == kv.second;
    });
}

// One equal pair is enough. With no wanted pairs nothing matches, the reverse of hasAllKeys.
bool hasAnyKey(const Value& item, const Value& keyValues) {
    const auto& wanted = keyValues.asRecord().fields;
    return std::any_of(wanted.begin(), wanted.end(), [&](const auto& kv) {
        return item.has(kv.first) && item[kv.first] == kv.second;
    });
}

template <typename Pred>
List filter(const List& in, Pred pred) {
    List out;
    for (const auto& item : in)
        if (pred(item))
            out.push_back(item);
    return out;
}

// Stops at the first match. An empty Value can also be a matching item that is itself empty, so
// callers can't tell the two apart.
template <typename Pred>
Value first(const List& in, Pred pred) {
    for (const auto& item : in)
        if (pred(item))
            return item;
    return Value();
}
}  // namespace

// The search is case-sensitive and starts at from, whose index counts from the list's beginning.
// With {"cat", "dog", "catnip"}, fragment "cat" and from 1 the result is 2. A start past the end
// gives -1, and an empty fragment matches the element at from.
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
    return first(in, [&](const Value& v) { return v.has(key) && v[key] == match; });
}

List ArrayUtils::getItemsByKey(const List& in, const std::string& key, const Value& match) {
    return filter(in, [&](const Value& v) { return v.has(key) && v[key] == match; });
}

// The isRecord test must come first, since the alias is read through asRecord.
Value ArrayUtils::getItemByType(const List& in, const std::string& alias) {
    return first(in,
                 [&](const Value& v) { return v.isRecord() && v.asRecord().classAlias == alias; });
}

List ArrayUtils::getItemsByType(const List& in, const std::string& alias) {
    return filter(in,
                  [&](const Value& v) { return v.isRecord() && v.asRecord().classAlias == alias; });
}

// Items without the key are skipped, so positions in the result need not line up with the input.
List ArrayUtils::getValuesByKey(const List& in, const std::string& key) {
    List out;
    for (const auto& item : in)
        if (item.has(key))
            out.push_back(item[key]);
    return out;
}

}  // namespace hidden_objects::utils
