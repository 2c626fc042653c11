/*
 * The readers all start from value(), so an index past the end and a null argument both end in the
 * fallback; whole() passes what number() gives to wholeNumber().
 */
#include "host/qmgamewrapper/gamehost/FacadeArguments.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qmgamewrapper::gamehost {

using platform::value::Value;

Value FacadeArguments::value(size_t i) const {
    return i < args_.size() ? args_[i] : Value();
}

std::string FacadeArguments::text(size_t i, const std::string& fallback) const {
    const Value v = value(i);
    return v.isNull() ? fallback : v.asText(fallback);
}

double FacadeArguments::number(size_t i, double fallback) const {
    const Value v = value(i);
    return v.isNull() ? fallback : v.asNumber(fallback);
}

int32_t FacadeArguments::whole(size_t i) const {
    return wholeNumber(number(i));
}

bool FacadeArguments::flag(size_t i, bool fallback) const {
    const Value v = value(i);
    return v.isNull() ? fallback : v.asBool();
}

int32_t FacadeArguments::wholeNumber(double v) {
    // Must come before the clamp, which lets NaN through, and casting NaN to an integer is
    // undefined.
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    // Clamping first keeps the cast in range: 3e9 becomes 2147483647, and -2.7 becomes -2.
    return static_cast<int32_t>(std::trunc(std::clamp(v, lo, hi)));
}

}  // namespace qmgamewrapper::gamehost
