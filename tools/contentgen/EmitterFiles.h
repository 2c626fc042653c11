#pragma once

#include <filesystem>

namespace contentgen {

/// The particle emitter descriptions (Particle Designer .pex XML): particle2, intro, hint,
/// implosion and menu_particle.
struct EmitterFiles {
    static void write(const std::filesystem::path& folder);
};

}  // namespace contentgen
