#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace contentgen {

/// Every sound the game plays by id, synthesised, as audio/<id>.wav.
class SoundBank {
public:
    static const std::vector<std::string>& ids();
    static void write(const std::filesystem::path& folder);
};

}  // namespace contentgen
