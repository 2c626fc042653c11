#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace platform::runtime {

/// The process's one source of random numbers; tests seed it or replace it.
class Random {
public:
    /// A number from 0 up to but not including 1.
    static double next();
    /// A whole number from 0 up to but not including n (0 when n is not positive).
    static int32_t nextInt(int32_t n);
    static void seed(uint64_t seed);
    /// Replaces the source with a function giving numbers in [0, 1); empty restores the generator.
    static void setSource(std::function<double()> source);

    /// Shuffles a range with the process's source (Fisher-Yates).
    template <typename T>
    static void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(nextInt(static_cast<int32_t>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }
};

}  // namespace platform::runtime
