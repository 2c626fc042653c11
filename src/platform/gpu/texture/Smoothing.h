#pragma once

#include <cstdint>

namespace platform::gpu {

/// How a texture is sampled when drawn at another size. Trilinear needs mip-maps and falls
/// back to bilinear without them.
enum class Smoothing : uint8_t { None, Bilinear, Trilinear };

}  // namespace platform::gpu
