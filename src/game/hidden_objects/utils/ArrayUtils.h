#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Random.h"
#include "platform/value/Value.h"

namespace hidden_objects::utils {

/// Static list operations. The game uses removeItem and randomize; the rest is a small
/// toolkit over lists of any element type, and over lists of records for the key lookups.
class ArrayUtils {
public:
    using Value = platform::value::Value;
    using List = platform::value::List;

    /// Removes every element equal to item, in place; returns how many were removed.
    template <typename T>
    static uint32_t removeItem(std::vector<T>& tarArray, const T& item) {
        auto before = tarArray.size();
        std::erase(tarArray, item);
        return static_cast<uint32_t>(before - tarArray.size());
    }

    /// A new list of the same elements in a random order; the input keeps its order.
    template <typename T>
    static std::vector<T> randomize(const std::vector<T>& inArray) {
        std::vector<T> out = inArray;
        platform::runtime::Random::shuffle(out);
        return out;
    }

    /// One element drawn at random; nothing from an empty list.
    template <typename T>
    static std::optional<T> random(const std::vector<T>& inArray) {
        if (inArray.empty())
            return std::nullopt;
        return inArray[platform::runtime::Random::nextInt(static_cast<int32_t>(inArray.size()))];
    }

    template <typename T>
    static std::optional<T> max(const std::vector<T>& a) {
        if (a.empty())
            return std::nullopt;
        return *std::max_element(a.begin(), a.end());
    }
    template <typename T>
    static std::optional<T> min(const std::vector<T>& a) {
        if (a.empty())
            return std::nullopt;
        return *std::min_element(a.begin(), a.end());
    }

    /// Swaps two elements in place; indices outside the list change nothing.
    template <typename T>
    static void switchElements(std::vector<T>& a, size_t nIndexA, size_t nIndexB) {
        if (nIndexA < a.size() && nIndexB < a.size())
            std::swap(a[nIndexA], a[nIndexB]);
    }

    /// A copy in which no element keeps its place (each index from the last down to 1 swaps
    /// with a random lower one).
    template <typename T>
    static std::vector<T> shuffle(const std::vector<T>& array) {
        std::vector<T> out = array;
        for (size_t i = out.size(); i-- > 1;)
            std::swap(out[i], out[platform::runtime::Random::nextInt(static_cast<int32_t>(i))]);
        return out;
    }

    /// itemNum elements in random order; throws when the list is shorter.
    template <typename T>
    static std::vector<T> getRandomElements(const std::vector<T>& ar, size_t itemNum) {
        if (ar.size() < itemNum)
            throw std::length_error("Array.length is fewer than itemNum");
        std::vector<T> pool = shuffle(ar);
        std::vector<T> out;
        while (out.size() < itemNum) {
            auto i = static_cast<size_t>(
                platform::runtime::Random::nextInt(static_cast<int32_t>(pool.size())));
            out.push_back(pool[i]);
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return out;
    }

    /// The first index from `from` holding an element equal to item; -1 when none.
    template <typename T>
    static int32_t findMatchIndex(const std::vector<T>& a, const T& item, size_t from = 0) {
        for (size_t i = from; i < a.size(); ++i)
            if (a[i] == item)
                return static_cast<int32_t>(i);
        return -1;
    }
    /// The last index at or before `from` (the end by default) holding an element equal to
    /// item; -1 when none.
    template <typename T>
    static int32_t findLastMatchIndex(const std::vector<T>& a, const T& item,
                                      size_t from = SIZE_MAX) {
        for (size_t i = std::min(from, a.size() - 1) + 1; !a.empty() && i-- > 0;)
            if (a[i] == item)
                return static_cast<int32_t>(i);
        return -1;
    }
    /// Partial match on texts: the first element that contains the fragment.
    static int32_t findPartialMatchIndex(const std::vector<std::string>& a,
                                         const std::string& fragment, size_t from = 0);

    /// Equal lengths and elements; with notOrdered both are compared sorted.
    template <typename T>
    static bool equals(std::vector<T> a, std::vector<T> b, bool notOrdered = false) {
        if (a.size() != b.size())
            return false;
        if (notOrdered) {
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
        }
        return a == b;
    }

    /// Equal lengths and loosely equal elements (1, 1.0, "1" and true are equal); with
    /// bNotOrdered both are compared in text order. Nested lists are compared element by
    /// element the same way when bRecursive, else as whole values.
    static bool equals(List aArrayA, List aArrayB, bool bNotOrdered, bool bRecursive);
    /// A deep copy made by writing the list out and reading it back: typed records keep their
    /// class alias, and functions, which cannot be written, come back as null.
    static List clone(const List& source_arr);

    /// Inserts items at index (the end by default); false when there is nothing to insert.
    template <typename T>
    static bool addItemsAt(std::vector<T>& tarArray, const std::vector<T>& items,
                           size_t index = 2147483647) {
        if (items.empty())
            return false;
        index = std::min(index, tarArray.size());
        tarArray.insert(tarArray.begin() + static_cast<std::ptrdiff_t>(index), items.begin(),
                        items.end());
        return true;
    }

    /// Each element's first occurrence only.
    template <typename T>
    static std::vector<T> removeDuplicates(const std::vector<T>& inArray) {
        std::vector<T> out;
        for (const auto& item : inArray)
            if (std::find(out.begin(), out.end(), item) == out.end())
                out.push_back(item);
        return out;
    }

    /// Removes in place every element that is (retainItems: is not) in items.
    template <typename T>
    static bool removeItems(std::vector<T>& tarArray, const std::vector<T>& items) {
        return std::erase_if(tarArray, [&](const T& e) { return contains(items, e) > 0; }) > 0;
    }
    template <typename T>
    static bool retainItems(std::vector<T>& tarArray, const std::vector<T>& items) {
        return std::erase_if(tarArray, [&](const T& e) { return contains(items, e) == 0; }) > 0;
    }

    /// The number of occurrences of item.
    template <typename T>
    static uint32_t contains(const std::vector<T>& inArray, const T& item) {
        return static_cast<uint32_t>(std::count(inArray.begin(), inArray.end(), item));
    }
    template <typename T>
    static bool containsAll(const std::vector<T>& inArray, const std::vector<T>& items) {
        return std::all_of(items.begin(), items.end(),
                           [&](const T& e) { return contains(inArray, e) > 0; });
    }
    template <typename T>
    static bool containsAny(const std::vector<T>& inArray, const std::vector<T>& items) {
        return std::any_of(items.begin(), items.end(),
                           [&](const T& e) { return contains(inArray, e) > 0; });
    }

    /// The first index from fromIndex, within first's length, where the lists differ; -1 when
    /// none.
    template <typename T>
    static int32_t getIndexOfDifference(const std::vector<T>& first, const std::vector<T>& second,
                                        size_t fromIndex = 0) {
        for (size_t i = fromIndex; i < first.size(); ++i)
            if (i >= second.size() || !(first[i] == second[i]))
                return static_cast<int32_t>(i);
        return -1;
    }

    static double sum(const std::vector<double>& inArray) {
        return std::accumulate(inArray.begin(), inArray.end(), 0.0);
    }
    static double average(const std::vector<double>& inArray) {
        return inArray.empty() ? 0 : sum(inArray) / static_cast<double>(inArray.size());
    }
    static std::optional<double> getLowestValue(const std::vector<double>& a) { return min(a); }
    static std::optional<double> getHighestValue(const std::vector<double>& a) { return max(a); }

    /// Records with every (any) key of keyValues holding an equal value.
    static Value getItemByKeys(const List& inArray, const Value& keyValues);
    static List getItemsByKeys(const List& inArray, const Value& keyValues);
    static Value getItemByAnyKey(const List& inArray, const Value& keyValues);
    static List getItemsByAnyKey(const List& inArray, const Value& keyValues);
    static Value getItemByKey(const List& inArray, const std::string& key, const Value& match);
    static List getItemsByKey(const List& inArray, const std::string& key, const Value& match);
    /// Records made from the class of that alias.
    static Value getItemByType(const List& inArray, const std::string& classAlias);
    static List getItemsByType(const List& inArray, const std::string& classAlias);
    static List getValuesByKey(const List& inArray, const std::string& key);
};

}  // namespace hidden_objects::utils
