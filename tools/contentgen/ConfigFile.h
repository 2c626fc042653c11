#pragma once

#include <filesystem>

namespace contentgen {

/// ui/config.xml with the shipped settings and colours of the game.
struct ConfigFile {
    static void write(const std::filesystem::path& file);
};

}  // namespace contentgen
