#pragma once

#include <cstdint>
#include <string>

#include "platform/value/Value.h"

namespace qmgamewrapper::gamehost {

/// The arguments of one of the game's calls, read leniently: a missing or empty argument
/// gives the fallback.
class FacadeArguments {
public:
    explicit FacadeArguments(const platform::value::List& args) : args_(args) {}

    std::string text(size_t i, const std::string& fallback = "") const;
    double number(size_t i, double fallback = 0) const;
    /// Truncated toward zero and kept within range; a value that is not a number is 0.
    int32_t whole(size_t i) const;
    bool flag(size_t i, bool fallback = false) const;
    /// The argument itself; null when missing.
    platform::value::Value value(size_t i) const;

    /// A number as a whole number, truncated toward zero and kept within range.
    static int32_t wholeNumber(double v);

private:
    const platform::value::List& args_;
};

}  // namespace qmgamewrapper::gamehost
