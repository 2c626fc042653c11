#pragma once

#include "platform/gpu/BlendMode.h"
#include "platform/gpu/TextureSmoothing.h"

namespace platform::gpu {

class TextureSource;

/// The render state a batch shares; a change of it starts a new draw call. A null source
/// means the plain-colour shader.
struct BatchKey {
    const TextureSource* source = nullptr;
    TextureSmoothing smoothing = TextureSmoothing::Bilinear;
    BlendMode blend = BlendMode::Normal;

    bool operator==(const BatchKey&) const = default;
};

}  // namespace platform::gpu
