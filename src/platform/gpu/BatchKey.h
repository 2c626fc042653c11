#pragma once

#include <cstdint>
#include <optional>

#include "platform/gpu/BlendMode.h"
#include "platform/gpu/Rectangle.h"
#include "platform/gpu/TextureSmoothing.h"

namespace platform::gpu {

class TextureSource;

/// GL blend factors that stand in for a blend mode's, for effects authored with their own
/// (particle descriptions); they apply to premultiplied pixels as they are.
struct BlendFactors {
    uint32_t source = 1;
    uint32_t destination = 0x0303;

    bool operator==(const BlendFactors&) const = default;
};

/// The render state a batch shares; a change of it starts a new draw call. A null source
/// means the plain-colour shader; a clip is a scissor rectangle in stage points.
struct BatchKey {
    const TextureSource* source = nullptr;
    TextureSmoothing smoothing = TextureSmoothing::Bilinear;
    BlendMode blend = BlendMode::Normal;
    std::optional<Rectangle> clip;
    /// When set, they replace the blend mode's factors.
    std::optional<BlendFactors> factors;

    bool operator==(const BatchKey&) const = default;
};

}  // namespace platform::gpu
