#pragma once

#include <optional>
#include <string_view>

namespace platform::gpu {

/// What the display may ask of the GPU, plainest first; each profile offers everything of
/// the ones before it.
enum class GpuProfile {
    Baseline,
    BaselineExtended,
    StandardConstrained,
    Standard,
    StandardExtended
};

/// The profile's name as callers list it ("standardExtended", ..., "baseline").
const char* gpuProfileName(GpuProfile profile);
std::optional<GpuProfile> gpuProfileFromName(std::string_view name);

/// The richest profile an OpenGL ES context offers: the standard profiles need a version 3
/// context, the extended ones larger textures (4096 pixels on baseline, 8192 on standard).
GpuProfile richestGpuProfile(int esMajorVersion, int maxTextureSize);

}  // namespace platform::gpu
