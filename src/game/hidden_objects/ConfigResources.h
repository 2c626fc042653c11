#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "game/hidden_objects/Config.h"

namespace hidden_objects {

/// Builds the resources of Config that come with the game rather than from ui/config.xml:
/// fonts, particle descriptions and pictures, menu-button skins, button metrics and the
/// label style sheet.
struct ConfigResources {
    /// Registers the fonts and reads their family names; loads the paper bitmap.
    static void readFonts(Config& config, const std::filesystem::path& appDir);
    /// Reads the emitter descriptions and makes the particle textures.
    static void readParticles(Config& config, const std::filesystem::path& appDir);
    /// Loads the skins of the texture factor with their nine-slice grids.
    static void readSkins(Config& config, const std::filesystem::path& appDir, int factor);
    /// The menu-button metrics of a stage of stageWidth x stageHeight at UI scale s.
    static std::map<std::string, platform::gpu::Rectangle> buttonMetrics(int stageWidth,
                                                                         int stageHeight, double s);
    /// The label style sheet from the configuration's sizes and the colour scheme.
    static std::shared_ptr<platform::classic::text::StyleTable> labelStyles(const Config& config,
                                                                            int stageHeight,
                                                                            double s);
    /// The stretchable centre of a skin at a texture factor.
    static platform::gpu::Rectangle skinGrid(const std::string& stem, int factor);
    /// Everything readConfig builds, from the engine's folder and metrics; nothing without
    /// an engine.
    static void readAll(Config& config);
    /// Makes the configuration's style sheet, the title font at 42 x scale and the menu text
    /// colour the look of every control label made from now on.
    static void setLabelDefaults(const Config& config, double scale);
};

}  // namespace hidden_objects
