/*
 * Brings a copy's volume into 0 to 1 and its pan into -1 to 1.
 */
#include "platform/media/SoundTransform.h"

#include <algorithm>
#include <cmath>

namespace platform::media {

namespace {
double clampOrZero(double v, double lo, double hi) {
    // NaN is tested first because std::clamp would hand it back unchanged.
    return std::isnan(v) ? 0.0 : std::clamp(v, lo, hi);
}
}  // namespace

SoundTransform SoundTransform::clamped() const {
    return {clampOrZero(volume, 0.0, 1.0), clampOrZero(pan, -1.0, 1.0)};
}

}  // namespace platform::media
