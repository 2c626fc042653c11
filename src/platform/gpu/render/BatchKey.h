#pragma once

#include <cstdint>
#include <optional>

#include "platform/gpu/filters/ColorMatrixFilter.h"
#include "platform/gpu/geom/Rectangle.h"
#include "platform/gpu/render/BlendMode.h"
#include "platform/gpu/texture/Smoothing.h"

namespace platform::gpu {

class DisplacementMapFilter;
class TextureSource;

/// GL blend factors that stand in for a blend mode's, for effects authored with their own
/// (particle descriptions); they apply to premultiplied pixels as they are.
struct BlendFactors {
    uint32_t source = 1;
    uint32_t destination = 0x0303;

    bool operator==(const BlendFactors&) const = default;
};

/// The render state a batch shares; a change of it starts a new draw call. A null source
/// means the plain-colour shader; a clip is a scissor rectangle in stage points; a colour
/// matrix (valid for the frame) recolours.
struct BatchKey {
    const TextureSource* source = nullptr;
    Smoothing smoothing = Smoothing::Bilinear;
    BlendMode blend = BlendMode::Normal;
    std::optional<Rectangle> clip;
    const ColorMatrix* colorMatrix = nullptr;
    /// Set for the quad that shows a displaced object's canvas (the source).
    const DisplacementMapFilter* displacement = nullptr;
    /// Masks: drawn where the stencil equals the level (0: no mask), or, while a mask itself
    /// is drawn, raising or lowering the stencil inside its shape.
    enum class Stencil : uint8_t { Test, Raise, Lower };
    Stencil stencil = Stencil::Test;
    uint8_t stencilLevel = 0;
    /// When set, they replace the blend mode's factors.
    std::optional<BlendFactors> factors;

    bool operator==(const BatchKey&) const = default;
};

}  // namespace platform::gpu
