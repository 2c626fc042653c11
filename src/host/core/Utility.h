#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/runtime/Random.h"

namespace core {

/// General helpers of the host.
struct Utility {
    /// Shuffles in place with the process's random source. Each step swaps position i with a
    /// position drawn below it (never i itself), so every entry leaves its place: with two
    /// entries a shuffle always swaps them. Callers rely on that order.
    template <typename T>
    static void shuffleKnuth(std::vector<T>& items) {
        for (size_t i = items.size(); i-- > 1;) {
            auto j =
                static_cast<size_t>(platform::runtime::Random::next() * static_cast<double>(i));
            if (j >= i)
                j = i - 1;
            std::swap(items[i], items[j]);
        }
    }
};

}  // namespace core
