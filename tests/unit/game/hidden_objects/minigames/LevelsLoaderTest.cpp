/*
 * Checks how a level's hidden items are chosen and how its assets are loaded and released. scene()
 * builds a small scene document and a matching atlas and puts both in the asset manager, where
 * parseItems() finds them by the current level. Every item gets its own width where it matters, so
 * the returned textures can be told apart by width alone. The list of loaded levels is static and
 * outlives each loader, so the fixture empties it after every test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "../level/LevelFixture.h"
#include "game/hidden_objects/ui/LevelsLoader.h"

namespace hidden_objects::ui {
namespace {

struct LevelsLoaderTest : testing_support::LevelFixture {
    // The list is static, so a level left in it by one test would otherwise be released by the
    // next test's unload.
    ~LevelsLoaderTest() override { LevelsLoader::levelsLoaded.clear(); }

    // Scene 3's items; each is a region of that width and height in atlas scene3, or none.
    struct Item {
        std::string name;
        double w, h;
        std::string extra = {};
        bool inAtlas = true;
    };
    // Fills the asset manager with the two entries that parseItems() reads for level 3. It must
    // run before parseItems(), and a test that wants another level changes currentLevel
    // afterwards.
    void scene(const std::vector<Item>& items) {
        std::string xml = "<scenes><scene name=\"3\">";
        auto sheet = addPicture("sheet", 512, 64);
        auto atlas = std::make_shared<platform::gpu::TextureAtlas>(sheet);
        double x = 0;
        for (const auto& item : items) {
            xml += "<item name=\"" + item.name + "\" " + item.extra + "/>";
            // An item left out of the atlas still gets its XML entry, which gives the case of an
            // item named in the scene but without a picture.
            if (item.inAtlas)
                atlas->addRegion(item.name, {x, 0, item.w, item.h});
            // Regions lie side by side without overlapping; an item outside the atlas still leaves
            // its gap.
            x += item.w;
        }
        xml += "</scene></scenes>";
        auto doc = std::make_shared<pugi::xml_document>();
        doc->load_string(xml.c_str());
        assets.addXml("sceneData", doc);
        assets.addTextureAtlas("scene3", atlas);
        loader.currentLevel = 3;
    }
    // Turns the textures into their region widths, in the order returned, so a failed comparison
    // prints readable values.
    static std::vector<std::string> widths(
        const std::vector<std::shared_ptr<platform::gpu::Texture>>& t) {
        std::vector<std::string> out;
        for (auto& tex : t)
            out.push_back(std::to_string(int(tex->regionWidth())));
        return out;
    }
    LevelsLoader loader;
};

// With every height at 20, the widths 18, 20 and 22 give 0.9, 1.0 and 1.1, all inside the starting
// window of 0.8 to 1.2, so asking for three leaves the window alone. The count is a minimum and
// not a limit: everything inside the window is returned.
TEST_F(LevelsLoaderTest, TheWindowWidensOnlyAsFarAsNeededAndStaysWide) {
    scene({{"a", 18, 20}, {"b", 20, 20}, {"c", 22, 20}, {"d", 50, 20}, {"e", 60, 20}});
    EXPECT_EQ(widths(loader.parseItems(3)), (std::vector<std::string>{"18", "20", "22"}));
    EXPECT_DOUBLE_EQ(loader.hRatio, 0.8);
    EXPECT_DOUBLE_EQ(loader.vRatio, 1.2);
    // A fourth item needs 50 / 20 = 2.5 inside the window. The upper bound must pass 2.5 because
    // it is exclusive, yet stop within 0.05 of it, well short of the 3.0 of item e.
    EXPECT_EQ(widths(loader.parseItems(4)), (std::vector<std::string>{"18", "20", "22", "50"}));
    EXPECT_GT(loader.vRatio, 2.5);
    EXPECT_LT(loader.vRatio, 2.55);
    // A later call starts from the wide window.
    EXPECT_EQ(loader.parseItems(1).size(), 4u);
    // More than there are: every candidate, and the call ends.
    EXPECT_EQ(loader.parseItems(50).size(), 5u);
}

// 16 / 20 = 0.8 and 24 / 20 = 1.2 sit exactly on the bounds and are left out while one item is
// enough.
TEST_F(LevelsLoaderTest, BoundsAreExclusiveAndUnfitItemsAreNeverPicked) {
    scene({{"low", 16, 20},
           {"high", 24, 20},
           {"multi", 20, 20, "multiLocation=\"true\""},
           {"bg", 20, 20, "type=\"background\""},
           {"ghost", 20, 20, "type=\"ghost\""},
           {"missing", 20, 20, "", false},
           {"ok", 20, 20, "type=\"normal\""}});
    EXPECT_EQ(widths(loader.parseItems(1)), (std::vector<std::string>{"20"}));
    // Asking for ten widens the window until low and high fit as well. The other four still stay
    // out, so their exclusion does not depend on size, and the order is that of the document and
    // not of the widths.
    EXPECT_EQ(widths(loader.parseItems(10)), (std::vector<std::string>{"16", "24", "20"}));
}

TEST_F(LevelsLoaderTest, AnUnknownSceneGivesNothing) {
    scene({{"a", 20, 20}});
    // The document holds scene 3 alone, so level 9 has neither a scene entry nor an atlas.
    loader.currentLevel = 9;
    EXPECT_TRUE(loader.parseItems(3).empty());
}

TEST_F(LevelsLoaderTest, OneUnloadReleasesEveryQueuedLevelOnce) {
    addPicture("bg3", 4, 4);
    // The same level stands in the list twice, so the second entry meets assets that the first has
    // already released.
    LevelsLoader::levelsLoaded = {3, 3};
    scene({{"a", 20, 20}});
    LevelsLoader::unloadAllLevelAssets();
    EXPECT_TRUE(LevelsLoader::levelsLoaded.empty());
    EXPECT_EQ(assets.getTextureAtlas("scene3"), nullptr);
    EXPECT_EQ(assets.getTexture("bg3"), nullptr);
    // With the list now empty, a further call has nothing to release and must simply return.
    LevelsLoader::unloadAllLevelAssets();
}

TEST_F(LevelsLoaderTest, AMissingLevelIsReportedAsAnError) {
    std::optional<std::string> error;
    bool done = false;
    loader.loadLevelAssets(
        777, [&](double r) { done = r >= 1; }, [&](const std::string& why) { error = why; });
    // The level is listed as soon as the load is asked for, before its files arrive or fail, which
    // is what lets an unload reach a load still under way.
    EXPECT_EQ(LevelsLoader::levelsLoaded, std::vector<int32_t>{777});
    // Waits at most 50 × 0.05 = 2.5 seconds, and stops early on either outcome.
    for (int i = 0; i < 50 && !error && !done; ++i)
        runSeconds(0.05);
    EXPECT_FALSE(done);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("777"), std::string::npos);
}

TEST_F(LevelsLoaderTest, ALoadRefusedByABusyManagerIsReported) {
    // Starting another load first keeps the manager busy, so the loader's own request is refused
    // during the call and the error is there before time advances.
    assets.enqueue("game");
    assets.loadQueue([](double) {});
    std::optional<std::string> error;
    loader.loadLevelAssets(
        0, [](double) {}, [&](const std::string& why) { error = why; });
    EXPECT_TRUE(error);
    // Lets the first load finish before the test's objects go away.
    for (int i = 0; i < 100 && assets.isLoading(); ++i)
        runSeconds(0.05);
}

TEST_F(LevelsLoaderTest, ALevelStillLoadingWhenReleasedIsReleasedWhenItArrives) {
    loader.sceneAtlas_gfx = "scenes/1x/scene";
    loader.sceneAtlas_xml = "game/1x/scene";
    loader.sceneBG_jpg = "game/1x/bg";
    bool reported = false;
    loader.loadLevelAssets(0, [&](double r) { reported |= r >= 1; });
    // Released before any time has passed, so the files are still on their way. Their arrival must
    // neither leave assets behind nor report completion.
    LevelsLoader::unloadAllLevelAssets();
    for (int i = 0; i < 200 && assets.isLoading(); ++i)
        runSeconds(0.05);
    EXPECT_FALSE(reported);
    EXPECT_EQ(assets.getTextureAtlas("scene0"), nullptr);
    EXPECT_EQ(assets.getTexture("bg0"), nullptr);
    // The same files load and report when nobody releases them.
    loader.loadLevelAssets(0, [&](double r) { reported |= r >= 1; });
    for (int i = 0; i < 200 && !reported; ++i)
        runSeconds(0.05);
    EXPECT_TRUE(reported);
    EXPECT_NE(assets.getTextureAtlas("scene0"), nullptr);
    LevelsLoader::unloadAllLevelAssets();
}

}  // namespace
}  // namespace hidden_objects::ui
