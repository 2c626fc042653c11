/*
 * Builds colour adjustments as 4 x 5 matrices and folds each into a single stored matrix, so a
 * chain of adjustments costs one matrix when applied. The order of calls matters, as each new
 * matrix works on the result of those before it.
 */
#include "platform/gpu/filters/ColorMatrixFilter.h"

#include <cmath>
#include <numbers>

namespace platform::gpu {

namespace {
// Luminance weights of red, green and blue.
constexpr double kLumR = 0.213, kLumG = 0.715, kLumB = 0.072;

// Takes at most 20 values, row by row; any left out stay zero.
ColorMatrix make(std::initializer_list<double> v) {
    ColorMatrix m{};
    size_t i = 0;
    for (double x : v)
        m[i++] = static_cast<float>(x);
    return m;
}
}  // namespace

ColorMatrix ColorMatrixFilter::combine(const ColorMatrix& a, const ColorMatrix& b) {
    ColorMatrix r{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            // The offset column acts as if b had a fifth row 0, 0, 0, 0, 1, so a's own offset is
            // added once, after b's offsets pass through a.
            double sum = col == 4 ? a[row * 5 + 4] : 0;
            for (int k = 0; k < 4; ++k)
                sum += a[row * 5 + k] * b[k * 5 + col];
            r[row * 5 + col] = static_cast<float>(sum);
        }
    }
    return r;
}

void ColorMatrixFilter::concat(const ColorMatrix& m) {
    matrix_ = combine(m, matrix_);
}

void ColorMatrixFilter::adjustHue(double halfTurns) {
    // Each colour row sums to 1 at any angle, so greys keep their value; at 0 the matrix is the
    // identity.
    double a = halfTurns * std::numbers::pi, c = std::cos(a), s = std::sin(a);
    concat(make({kLumR + c * (1 - kLumR) - s * kLumR,
                 kLumG - c * kLumG - s * kLumG,
                 kLumB - c * kLumB + s * (1 - kLumB),
                 0,
                 0,
                 kLumR - c * kLumR + s * 0.143,
                 kLumG + c * (1 - kLumG) + s * 0.140,
                 kLumB - c * kLumB - s * 0.283,
                 0,
                 0,
                 kLumR - c * kLumR - s * (1 - kLumR),
                 kLumG - c * kLumG + s * kLumG,
                 kLumB + c * (1 - kLumB) + s * kLumB,
                 0,
                 0,
                 0,
                 0,
                 0,
                 1,
                 0}));
}

void ColorMatrixFilter::adjustSaturation(double s) {
    // At s = -1, sat is 0 and each colour row becomes the luminance weights alone.
    double sat = s + 1, inv = 1 - sat;
    double r = inv * kLumR, g = inv * kLumG, b = inv * kLumB;
    concat(make({r + sat, g, b, 0, 0, r, g + sat, b, 0, 0, r, g, b + sat, 0, 0, 0, 0, 0, 1, 0}));
}

void ColorMatrixFilter::adjustContrast(double c) {
    // The offset pivots on mid-grey: c = 1 gives s = 2 and o = -0.5, so 0.5 stays 0.5 while 0.75
    // becomes 1.
    double s = c + 1, o = 0.5 * (1 - s);
    concat(make({s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0}));
}

void ColorMatrixFilter::adjustBrightness(double b) {
    concat(make({1, 0, 0, 0, b, 0, 1, 0, 0, b, 0, 0, 1, 0, b, 0, 0, 0, 1, 0}));
}

}  // namespace platform::gpu
