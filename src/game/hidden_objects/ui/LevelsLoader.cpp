/*
 * Builds the file paths for the current platform and scale once, then queues a level's atlas data,
 * atlas picture and background with the asset manager and reports progress or failure. The list of
 * queued levels and the unload counter are shared by the loaders, so an unload through one reaches
 * a load started by another. parseItems reads the atlas of currentLevel, so it belongs after
 * loadLevelAssets has reported 1; without that atlas it returns an empty list.
 */
#include "game/hidden_objects/ui/LevelsLoader.h"

#include <algorithm>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "platform/runtime/Log.h"

namespace hidden_objects::ui {

namespace {
// Pictures for the phones come in the GPU-compressed format.
constexpr const char* kCompressedExtension = ".ktx";

// Counts the unloads, so that a load that completes after one knows its files are unwanted.
uint64_t& unloadGeneration() {
    static uint64_t generation = 0;
    return generation;
}

platform::gpu::assets::AssetManager* assetManager() {
    return Root::assets;
}

// The lookup names match the stems of the queued files while the name fields keep their defaults:
// level 7 is queued as scene7.xml, scene7 with the picture's extension, and bg7.jpg.
std::string sceneName(int32_t level) {
    return "scene" + std::to_string(level);
}

std::string bgName(int32_t level) {
    return "bg" + std::to_string(level);
}
}  // namespace

LevelsLoader::LevelsLoader() {
    const auto& resolution = Config::getInstance().resolution;
    // With "all" the running engine decides the scale, or 1 when there is none; a value that is
    // none of the three leaves the default of 1.
    if (resolution == "all")
        textureScaleFactor = Engine::inst ? Engine::inst->textureScaleFactor : 1;
    else if (resolution == "sd")
        textureScaleFactor = 1;
    else if (resolution == "hd")
        textureScaleFactor = 2;
    const std::string f = std::to_string(textureScaleFactor) + "x/";
    const std::string platform = Engine::inst ? Engine::inst->platform : Engine::PLATFORM_WIN;
    // Scene mode wins over the platform and leaves isMobile false, so even a phone then loads .png
    // pictures. At scale 2, level 7 reads scenes/2x/scene7.png, game/2x/scene7.xml and
    // game/2x/bg7.jpg.
    if (Engine::inst && Engine::inst->usingScenes) {
        sceneAtlas_gfx = "scenes/" + f + sceneGfxName;
    } else if (platform == Engine::PLATFORM_ANDROID || platform == Engine::PLATFORM_IOS) {
        sceneAtlas_gfx = platform + "/" + f + sceneGfxName;
        isMobile = true;
    } else {
        sceneAtlas_gfx = "levels/" + platform + "/" + f + sceneGfxName;
    }
    sceneAtlas_xml = "game/" + f + sceneXmlName;
    sceneBG_jpg = "game/" + f + sceneBgName;
}

void LevelsLoader::loadLevelAssets(int32_t level, Progress progress, Failure onError) {
    onProgress = std::move(progress);
    currentLevel = level;
    auto* assets = assetManager();
    // Holds its own copy of onError, because the load callback below keeps a copy of this lambda
    // after the method has returned.
    auto fail = [onError](const std::string& why) {
        platform::runtime::Log::debug("LevelsLoader: [WARNING] " + why);
        if (onError)
            onError(why);
    };
    if (!assets) {
        fail("no asset manager");
        return;
    }
    if (assets->isLoading()) {
        fail("the asset manager is busy with another load");
        return;
    }
    const std::string n = std::to_string(level);
    const std::string picture = sceneAtlas_gfx + n + (isMobile ? kCompressedExtension : ".png");
    assets->enqueue(sceneAtlas_xml + n + ".xml");
    assets->enqueue(picture);
    assets->enqueue(sceneBG_jpg + n + ".jpg");
    // Listed before the load starts, so that an unload while it runs finds the level and moves the
    // counter past the value captured next.
    levelsLoaded.push_back(level);
    const uint64_t generation = unloadGeneration();
    // Captures no this: the level, the counter and the callbacks are copied and the helpers are
    // static, so the loader may be gone when the load completes.
    assets->loadQueue([level, generation, fail, report = onProgress](double ratio) {
        if (ratio < 1) {
            if (report)
                report(ratio);
            return;
        }
        // Neither progress 1 nor a failure is reported on this path. The list is searched because
        // the same level may have been queued again since the unload, and releasing it here would
        // take the files from that newer load.
        if (generation != unloadGeneration()) {
            // Released while it loaded: keep nothing unless a later load asked again.
            if (std::find(levelsLoaded.begin(), levelsLoaded.end(), level) == levelsLoaded.end())
                release(level);
            return;
        }
        // A ratio of 1 ends the queue but does not prove that the files are there, so the atlas
        // and the background are looked up before success is reported.
        if (!levelArrived(level)) {
            fail("the files of level " + std::to_string(level) + " did not load");
            return;
        }
        if (report)
            report(1);
    });
}

bool LevelsLoader::levelArrived(int32_t level) {
    auto* assets = assetManager();
    return assets && assets->getTextureAtlas(sceneName(level)) && assets->getTexture(bgName(level));
}

void LevelsLoader::release(int32_t level) {
    if (auto* assets = assetManager()) {
        assets->removeTextureAtlas(sceneName(level), true);
        assets->removeTexture(bgName(level), true);
    }
}

void LevelsLoader::unloadAllLevelAssets() {
    if (levelsLoaded.empty())
        return;
    for (int32_t level : levelsLoaded)
        release(level);
    levelsLoaded.clear();
    // Makes the captured value of a load still running stale, so its callback takes the release
    // path instead of reporting success.
    ++unloadGeneration();
}

void LevelsLoader::unloadLevelAssets(int32_t level) {
    auto it = std::find(levelsLoaded.begin(), levelsLoaded.end(), level);
    // A level that is not listed is left alone, which makes a second unload of the same level
    // harmless.
    if (it == levelsLoaded.end())
        return;
    levelsLoaded.erase(it);
    release(level);
}

std::vector<std::shared_ptr<platform::gpu::Texture>> LevelsLoader::parseItems(int32_t k) {
    minItemsPerGrid = k;
    auto* assets = assetManager();
    if (!assets)
        return {};
    // This document is not among the three files loadLevelAssets queues; it has to be in the asset
    // manager already.
    auto data = assets->getXml("sceneData");
    auto atlas = assets->getTextureAtlas(sceneName(currentLevel));
    if (!data || !atlas)
        return {};
    auto scene = data->child("scenes").find_child_by_attribute(
        "scene", "name", std::to_string(currentLevel).c_str());
    struct Candidate {
        std::shared_ptr<platform::gpu::Texture> texture;
        double aspect;
    };
    std::vector<Candidate> candidates;
    for (auto item : scene.children("item")) {
        const std::string type = item.attribute("type").as_string();
        if (std::string(item.attribute("multiLocation").as_string()) == "true" ||
            type == "background" || type == "ghost")
            continue;
        auto texture = atlas->getTexture(item.attribute("name").as_string());
        // The height check also guards the division below.
        if (!texture || texture->regionHeight() <= 0)
            continue;
        candidates.push_back({texture, texture->regionWidth() / texture->regionHeight()});
    }
    std::vector<std::shared_ptr<platform::gpu::Texture>> selected;
    // Candidates are filtered again from the start in each round, keeping scene order. For k = 2
    // and aspects 1.0, 1.22 and 0.72, the window 0.8 to 1.2 finds one, then 0.75 to 1.25 finds two
    // and the loop ends. With no candidates the sizes are equal at 0 and the empty list returns at
    // once.
    while (true) {
        selected.clear();
        for (const auto& c : candidates)
            if (c.aspect > hRatio && c.aspect < vRatio)
                selected.push_back(c.texture);
        if (int32_t(selected.size()) >= k || selected.size() == candidates.size())
            return selected;
        // The bounds are members, so a later call on the same loader starts from the widened
        // window.
        hRatio -= ratioToleranceIncrement;
        vRatio += ratioToleranceIncrement;
    }
}

}  // namespace hidden_objects::ui
