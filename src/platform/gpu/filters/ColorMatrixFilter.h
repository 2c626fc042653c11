#pragma once

#include <array>

#include "platform/gpu/filters/DisplayFilter.h"

namespace platform::gpu {

/// A 4 x 5 colour matrix, row by row (red, green, blue, alpha), each row four factors of
/// r, g, b, a and an offset, on unpremultiplied channels in [0, 1].
using ColorMatrix = std::array<float, 20>;

/// Recolours what its object draws with a colour matrix. It starts as identity and each
/// adjustment applies after the earlier ones. Children of a filtered container are
/// recoloured one by one, so overlapping translucent children blend as if unfiltered. With
/// caching on, the object is drawn once into a canvas that is recoloured as it is shown.
class ColorMatrixFilter : public DisplayFilter {
public:
    static constexpr ColorMatrix kIdentity{1, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                           0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    void reset() { matrix_ = kIdentity; }
    /// Turns the hue by half-turns (1 is 180 degrees).
    void adjustHue(double halfTurns);
    /// -1 is grey, 0 unchanged, positive more saturated.
    void adjustSaturation(double s);
    /// -1 is flat grey, 0 unchanged, positive more contrast.
    void adjustContrast(double c);
    /// Adds b times full intensity to red, green and blue (1 turns the picture white).
    void adjustBrightness(double b);
    /// Applies another matrix after this one.
    void concat(const ColorMatrix& m);

    const ColorMatrix& matrix() const { return matrix_; }
    bool isIdentity() const { return matrix_ == kIdentity; }

    /// a after b: the matrix that applies b first, then a.
    static ColorMatrix combine(const ColorMatrix& a, const ColorMatrix& b);

private:
    ColorMatrix matrix_ = kIdentity;
};

}  // namespace platform::gpu
