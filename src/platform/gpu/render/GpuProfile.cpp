/*
 * Maps profiles to names and back through one table, and picks the richest profile from a
 * context's major version and texture limit.
 */
#include "platform/gpu/render/GpuProfile.h"

#include <array>
#include <utility>

namespace platform::gpu {

namespace {
constexpr std::array<std::pair<GpuProfile, const char*>, 5> kNames{{
    {GpuProfile::Baseline, "baseline"},
    {GpuProfile::BaselineExtended, "baselineExtended"},
    {GpuProfile::StandardConstrained, "standardConstrained"},
    {GpuProfile::Standard, "standard"},
    {GpuProfile::StandardExtended, "standardExtended"},
}};
}  // namespace

const char* gpuProfileName(GpuProfile profile) {
    for (auto& [p, name] : kNames)
        if (p == profile)
            return name;
    // Reached only by a profile that the table lacks.
    return "baseline";
}

std::optional<GpuProfile> gpuProfileFromName(std::string_view name) {
    for (auto& [p, n] : kNames)
        if (name == n)
            return p;
    return std::nullopt;
}

// The version picks the family and the size the step in it: version 3 with 4096 gives Standard,
// with 2048 StandardConstrained, while version 2 with 8192 stays at BaselineExtended.
GpuProfile richestGpuProfile(int esMajorVersion, int maxTextureSize) {
    if (esMajorVersion >= 3) {
        if (maxTextureSize >= 8192)
            return GpuProfile::StandardExtended;
        return maxTextureSize >= 4096 ? GpuProfile::Standard : GpuProfile::StandardConstrained;
    }
    return maxTextureSize >= 4096 ? GpuProfile::BaselineExtended : GpuProfile::Baseline;
}

}  // namespace platform::gpu
