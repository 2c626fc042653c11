#pragma once

#include <cstdint>
#include <variant>

#include "platform/classic/ColorMatrix.h"

namespace platform::classic {

/// A box blur of blurX by blurY pixels, repeated `quality` times (1 low, 2 medium, 3 high).
struct BlurEffect {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;
};

/// A glow of the object's outline, outside it or (inner) inside it; knockout hides the
/// object and keeps only the glow.
struct GlowEffect {
    uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
};

/// A shadow of the object's shape, moved by `distance` pixels at `angle` degrees
/// (0 = right, 90 = down).
struct ShadowEffect {
    double distance = 4;
    double angle = 45;
    uint32_t color = 0x000000;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    /// Draws the shadow alone, without the object.
    bool hideObject = false;
};

/// One pass run on an object's pixels when it is drawn.
using Effect = std::variant<BlurEffect, GlowEffect, ShadowEffect, ColorMatrix>;

}  // namespace platform::classic
