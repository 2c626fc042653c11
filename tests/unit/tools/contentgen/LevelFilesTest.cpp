// The per-scene files the level screen loads, in the "scenes" layout the engine looks for, and
// the start-up pictures and documents.
#include <gtest/gtest.h>

#include <string>

#include "PackFiles.h"

namespace contentgen_test {
namespace {

namespace fs = std::filesystem;

// Parses the scene document again on each call. A document without a scenes element gives an empty
// range and so 0, not a crash.
int sceneCount() {
    auto doc = loadXml("game/sceneData.xml");
    auto scenes = doc.child("scenes").children("scene");
    return static_cast<int>(std::distance(scenes.begin(), scenes.end()));
}

// The directory test must come first, because opening an iterator on a missing path throws. A
// default-constructed iterator is the end, so equality with it means the folder is empty.
bool nonEmptyFolder(const fs::path& p) {
    return fs::is_directory(p) && fs::directory_iterator(p) != fs::directory_iterator();
}

TEST(LevelFilesTest, ScenesLayoutIsTheOneTheEngineDetects) {
    ASSERT_TRUE(nonEmptyFolder(appDir() / "scenes"));
    EXPECT_TRUE(nonEmptyFolder(appDir() / "scenes/1x"));
    EXPECT_TRUE(nonEmptyFolder(appDir() / "scenes/2x"));
}

// Takes the 1x picture of scene 0 as the measure for every scene: if it were 400 by 700, each 2x
// background and foreground would have to be exactly 800 by 1400.
TEST(LevelFilesTest, EverySceneHasItsPicturesAtBothFactors) {
    const int n = sceneCount();
    // Without a minimum, a document with no scenes would skip the loop and pass.
    ASSERT_GE(n, 12);
    auto bg1 = imageSize("game/1x/bg0.jpg");
    ASSERT_TRUE(bg1);
    for (int s = 0; s < n; ++s) {
        const std::string id = std::to_string(s);
        for (int f : {1, 2}) {
            const std::string dir = std::to_string(f) + "x/";
            const std::pair<int, int> expected{bg1->first * f, bg1->second * f};
            // imageSize gives an empty optional for a picture that does not decode, and that never
            // equals a size, so this covers missing files too.
            EXPECT_EQ(imageSize("game/" + dir + "bg" + id + ".jpg"), expected)
                << "bg" << id << " " << f << "x";
            EXPECT_EQ(imageSize("scenes/" + dir + "fg" + id + ".png"), expected)
                << "fg" << id << " " << f << "x";
            // The atlas picture only has to decode; its size is free, as it depends on no
            // background.
            EXPECT_TRUE(imageSize("scenes/" + dir + "scene" + id + ".png"))
                << "scene" << id << " " << f << "x";
            // The atlas names its picture without a folder, so the expected text is the same at
            // both factors.
            auto atlas = loadXml("game/" + dir + "scene" + id + ".xml");
            EXPECT_EQ(std::string(atlas.child("TextureAtlas").attribute("imagePath").as_string()),
                      "scene" + id + ".png");
        }
        // The depth map's first name ("map<N>.jpg") is the one the loader tries first.
        EXPECT_EQ(imageSize("game/maps/map" + id + ".jpg"), bg1) << "depth map " << id;
    }
}

TEST(LevelFilesTest, LaunchPicturesDecodeAndDifferInSize) {
    auto small = imageSize("game/startup.jpg"), large = imageSize("game/startupHD.jpg");
    ASSERT_TRUE(small && large);
    EXPECT_LT(small->first, large->first);
    EXPECT_GT(small->second, small->first) << "portrait screens";
}

// Scene numbers become region names with a bg prefix, so scene 3 needs a region bg3. Further
// regions are allowed.
TEST(LevelFilesTest, ThumbnailAtlasNamesEveryScene) {
    const auto names = atlasRegions("game/levelsThumbs.xml");
    EXPECT_TRUE(imageSize("game/levelsThumbs.png"));
    for (int s = 0; s < sceneCount(); ++s)
        EXPECT_TRUE(names.count("bg" + std::to_string(s))) << s;
}

TEST(LevelFilesTest, EveryLevelHasAStory) {
    // The story document is found by its asset name among the start-up folders.
    ASSERT_TRUE(fs::exists(appDir() / "ui/story.xml"));
    auto doc = loadXml("ui/story.xml");
    // Levels are kept as text and looked up by scene number below, so a level written 03 would not
    // serve scene 3.
    std::set<std::string> levels;
    for (auto story : doc.document_element().children("story")) {
        EXPECT_FALSE(std::string(story.child("content").text().as_string()).empty());
        levels.insert(story.attribute("level").as_string());
    }
    for (int s = 0; s < sceneCount(); ++s)
        EXPECT_TRUE(levels.count(std::to_string(s))) << s;
}

}  // namespace
}  // namespace contentgen_test
