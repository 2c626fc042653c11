// Every interface texture, atlas region and particle description the game asks for by name,
// found the way the asset manager finds it: by file or region name in the queued folders.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PackFiles.h"
#include "platform/gpu/particles/EmitterDescription.h"
#include "platform/runtime/Log.h"

namespace contentgen_test {
namespace {

namespace fs = std::filesystem;

// Region names of every atlas description in the interface folder.
std::set<std::string> interfaceRegions() {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(appDir() / "ui")) {
        if (e.path().extension() != ".xml")
            continue;
        auto doc = loadXml(fs::relative(e.path(), appDir()));
        if (!doc.child("TextureAtlas"))
            continue;
        for (auto sub : doc.child("TextureAtlas").children("SubTexture"))
            names.insert(sub.attribute("name").as_string());
    }
    return names;
}

TEST(InterfaceAssetsTest, NamedTexturesExist) {
    const auto names = assetNames("ui");
    for (const char* n :
         {"panel-border", "overlay-bg",  "gameBgTexture", "particle",      "starParticle",
          "token",        "facebook",    "plumcrest",     "config",        "story",
          "diff_easy",    "diff_normal", "diff_hard",     "diff_practice", "findByPic",
          "findBySil",    "findByWord",  "findByRand",    "lock100",       "lock200",
          "glf"})
        EXPECT_TRUE(names.count(n)) << n;
}

TEST(InterfaceAssetsTest, SkinsHoldTheirNineSliceGrids) {
    struct Skin {
        const char* stem;
        int grid2[4], grid1[4];
    };
    const Skin skins[] = {{"mainMenuBtn_", {20, 12, 32, 43}, {12, 8, 18, 25}},
                          {"mainMenuBtnBig_", {15, 12, 17, 81}, {9, 7, 12, 51}},
                          {"menu-btn_", {18, 15, 10, 15}, {8, 8, 12, 11}},
                          {"menu-btn-d_", {18, 15, 10, 15}, {8, 8, 12, 11}}};
    for (const auto& s : skins)
        for (int f : {1, 2}) {
            const std::string file = "ui/" + std::string(s.stem) + std::to_string(f) + "x.png";
            auto size = imageSize(file);
            ASSERT_TRUE(size) << file;
            const int* g = f == 2 ? s.grid2 : s.grid1;
            // A stretchable centre that reaches the edge would leave no border to keep.
            EXPECT_LT(g[0] + g[2], size->first) << file;
            EXPECT_LT(g[1] + g[3], size->second) << file;
        }
}

TEST(InterfaceAssetsTest, AtlasRegionsTheScreensNameExist) {
    const auto regions = interfaceRegions();
    for (const char* n : {"star_empty", "star_0", "star_1", "star_2", "modes/picture", "modes/word",
                          "modes/silhouette", "modes/random", "modes/timed", "modes/challenge",
                          "piece0/diamond0006"})
        EXPECT_TRUE(regions.count(n)) << n;
    std::vector<std::string> coin;
    for (const auto& n : regions)
        if (n.rfind("piece0/diamond", 0) == 0)
            coin.push_back(n);
    // The spinning coin rests on frame 13 and restarts at 14.
    EXPECT_GE(coin.size(), 15u);
}

TEST(InterfaceAssetsTest, EmitterDescriptionsParseAndNameTheirTextures) {
    const auto names = assetNames("ui");
    for (const char* n : {"particle2", "intro", "hint", "implosion", "menu_particle"}) {
        const std::string file = "ui/particles/" + std::string(n) + ".pex";
        ASSERT_TRUE(fs::exists(appDir() / file)) << file;
        auto doc = loadXml(file);
        auto root = doc.child("particleEmitterConfig");
        ASSERT_TRUE(root) << file;
        EXPECT_TRUE(names.count(
            fs::path(root.child("texture").attribute("name").as_string()).stem().string()))
            << file;
        for (const char* size : {"startParticleSize", "finishParticleSize",
                                 "startParticleSizeVariance", "FinishParticleSizeVariance"})
            EXPECT_TRUE(root.child(size).attribute("value")) << file << " " << size;
        // Every field the game's reader wants is there, so a start logs nothing of them.
        std::ifstream in(appDir() / file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        platform::runtime::LogCapture log;
        platform::gpu::particles::EmitterDescription::fromXml(text.str());
        EXPECT_TRUE(log.lines().empty())
            << file << ": " << (log.lines().empty() ? "" : log.lines()[0]);
    }
}

TEST(InterfaceAssetsTest, NoTwoQueuedFilesShareAnAssetName) {
    // The asset manager knows files by name alone, so a second file of one name would hide the
    // first; only an atlas description and its picture go together under one name.
    std::map<std::string, std::set<std::string>> seen;
    for (const char* folder : {"ui", "audio"}) {
        for (const auto& e : fs::recursive_directory_iterator(appDir() / folder)) {
            if (!e.is_regular_file())
                continue;
            const bool fresh =
                seen[e.path().stem().string()].insert(e.path().extension().string()).second;
            EXPECT_TRUE(fresh) << e.path();
        }
    }
    const std::set<std::string> atlasPair{".png", ".xml"};
    for (const auto& [name, extensions] : seen)
        EXPECT_TRUE(extensions.size() == 1 || extensions == atlasPair) << name;
    for (const char* startUp : {"sceneData", "levelsThumbs"})
        EXPECT_FALSE(seen.count(startUp)) << startUp;
}

}  // namespace
}  // namespace contentgen_test
