#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/texture/Texture.h"

namespace hidden_objects::ui {

/// Loads and releases one scene's atlas, atlas data and background for the mini-games, and
/// picks the scene's items whose pictures are close to square. In the mini-games a level
/// index is directly a scene number.
class LevelsLoader {
public:
    using Progress = std::function<void(double ratio)>;
    using Failure = std::function<void(const std::string& why)>;

    LevelsLoader();

    /// Queues and loads the level's three files. onProgress gets the loaded share, and exactly
    /// 1 when everything is in; onError gets the reason instead when the load cannot start or
    /// a file did not arrive.
    void loadLevelAssets(int32_t currentLevel, Progress onProgress, Failure onError = {});
    /// Releases every level queued through any loader; a load still running is released as
    /// soon as it completes.
    static void unloadAllLevelAssets();
    /// Releases one level queued through any loader, when nothing shows its pictures any more.
    static void unloadLevelAssets(int32_t level);
    /// Pictures of near-square items of the level last loaded, widening the accepted aspect
    /// until at least minItemsPerGrid are found or every candidate is in.
    std::vector<std::shared_ptr<platform::gpu::Texture>> parseItems(int32_t minItemsPerGrid);

    /// Level indices queued and not yet released, in queue order (shared by every loader).
    static inline std::vector<int32_t> levelsLoaded;

    int32_t textureScaleFactor = 1;
    std::string sceneAtlas_gfx;
    std::string sceneAtlas_xml;
    std::string sceneBG_jpg;
    bool isMobile = false;
    Progress onProgress;
    int32_t currentLevel = 0;
    int32_t minItemsPerGrid = 0;
    double hRatio = 0.8;
    double vRatio = 1.2;
    double ratioToleranceIncrement = 0.05;
    std::string sceneGfxName = "scene";
    std::string sceneXmlName = "scene";
    std::string sceneBgName = "bg";

private:
    static void release(int32_t level);
    static bool levelArrived(int32_t level);
};

}  // namespace hidden_objects::ui
