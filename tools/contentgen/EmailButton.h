#pragma once

#include <filesystem>

namespace contentgen {

/// The host's newsletter button for the main menu (emailButton.png): a tab at the left
/// edge of the stage with a sealed envelope.
class EmailButton {
public:
    static void write(const std::filesystem::path& appDir);
};

}  // namespace contentgen
