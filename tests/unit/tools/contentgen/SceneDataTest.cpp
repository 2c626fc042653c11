// The scene data against the rules the level screen reads it by: scenes named by index, items
// created or skipped, their pictures in the scene atlas of each texture factor.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "PackFiles.h"

namespace contentgen_test {
namespace {

struct Region {
    int x, y, w, h;
};

// Maps each region name to its rectangle. If a name occurs twice the later entry replaces the
// earlier, and an absent attribute reads as 0, which the size check on regions then rejects for
// width and height.
std::map<std::string, Region> regions(const std::string& atlas) {
    std::map<std::string, Region> out;
    auto doc = loadXml(atlas);
    for (auto s : doc.child("TextureAtlas").children("SubTexture"))
        out[s.attribute("name").as_string()] = {
            s.attribute("x").as_int(), s.attribute("y").as_int(), s.attribute("width").as_int(),
            s.attribute("height").as_int()};
    return out;
}

// The level screen's rule for which items it makes (multi-location copies and the background
// item are skipped).
bool created(const pugi::xml_node& item) {
    const std::string source = item.attribute("source").as_string();
    const bool multi = std::string(item.attribute("multiLocation").as_string()) == "true";
    // Both conditions are needed: an item marked multiLocation is still created when its source
    // does not contain "location".
    if (multi && source.find("location") != std::string::npos)
        return false;
    return trimBlanks(item.attribute("name").as_string()) != "Background_back";
}

// Either the trimmed name or the type is enough. The type is compared untrimmed, so a trailing
// blank there would not match.
bool isForeground(const pugi::xml_node& item) {
    return trimBlanks(item.attribute("name").as_string()) == "Foreground_back" ||
           std::string(item.attribute("type").as_string()) == "foreground";
}

// Loads the scene document afresh for each test and collects its scene nodes in file order, which
// need not be the order of their names.
class SceneDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(appDir().empty()) << "HO_APP_DIR is not set";
        doc_ = loadXml("game/sceneData.xml");
        for (auto s : doc_.child("scenes").children("scene"))
            scenes_.push_back(s);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use
        // scenes_[0] without checking.
        ASSERT_GE(scenes_.size(), 12u);
    }
    pugi::xml_document doc_;
    // These are handles into the tree that doc_ owns, so they are valid only while doc_ lives and
    // is not reloaded.
    std::vector<pugi::xml_node> scenes_;
};

// No repeated name, together with every index from 0 to the count less one being present, leaves
// room for no other name: twelve scenes must be called exactly 0 to 11, in any order.
TEST_F(SceneDataTest, ScenesAreNamedByIndexFromZero) {
    std::set<std::string> names;
    for (auto s : scenes_)
        names.insert(s.attribute("name").as_string());
    ASSERT_EQ(names.size(), scenes_.size()) << "a scene name is used twice";
    for (size_t n = 0; n < scenes_.size(); ++n)
        EXPECT_TRUE(names.count(std::to_string(n))) << n;
}

TEST_F(SceneDataTest, EverySceneHasThirtyNamedItemsAndEnoughTargets) {
    for (auto s : scenes_) {
        const std::string scene = s.attribute("name").as_string();
        int items = 0, targets = 0, always = 0;
        std::set<std::string> targetNames;
        for (auto item : s.children("item")) {
            // Counted before the created() check, so skipped items count towards the thirty but
            // not towards the targets.
            ++items;
            const std::string name = trimBlanks(item.attribute("name").as_string());
            EXPECT_FALSE(name.empty()) << "scene " << scene;
            const std::string type = item.attribute("type").as_string();
            if (!created(item))
                continue;
            // The type is not trimmed, so "normal" with a trailing blank is a separate value and
            // has to be listed to count as a target.
            if (type == "normal" || type == "normal " || type == "always") {
                ++targets;
                // Targets are matched by name, so two of one name would be found as one.
                EXPECT_TRUE(targetNames.insert(name).second) << name << " twice in scene " << scene;
            }
            // Adds 1 or 0. Exactly one created item of this type is required in each scene.
            always += type == "always";
        }
        EXPECT_GE(items, 30) << "scene " << scene;
        EXPECT_GE(targets, 9) << "scene " << scene << " cannot fill the nine targets";
        EXPECT_EQ(always, 1) << "scene " << scene;
    }
    EXPECT_GT(std::distance(scenes_[0].children("item").begin(), scenes_[0].children("item").end()),
              40);
}

// Gathers evidence over all scenes together, so a special kind needs to occur only somewhere in
// the pack; the two back layers alone are demanded of every scene.
TEST_F(SceneDataTest, EveryKindTheGameTreatsSpeciallyHasData) {
    std::set<std::string> types;
    int multiCreated = 0, multiSkipped = 0, companions = 0, trimmed = 0;
    for (auto s : scenes_) {
        std::set<std::string> namesSoFar, namesAll;
        // The full set of names is built first, because a companion must be checked against an
        // item that comes after it.
        for (auto item : s.children("item"))
            namesAll.insert(trimBlanks(item.attribute("name").as_string()));
        for (auto item : s.children("item")) {
            const std::string raw = item.attribute("name").as_string(), name = trimBlanks(raw);
            types.insert(item.attribute("type").as_string());
            if (std::string(item.attribute("multiLocation").as_string()) == "true")
                ++(created(item) ? multiCreated : multiSkipped);
            // The suffix must end the name: in "lamp_back" it starts at 4, and 4 + 5 is the length
            // 9, so "lamp" has to exist in the scene and must not have been seen yet. The two
            // layer names are excepted, as they belong to no item.
            const auto back = name.rfind("_back");
            if (back != std::string::npos && back + 5 == name.size() && name != "Background_back" &&
                name != "Foreground_back") {
                // The companion lies under its item, so the item comes later in the file.
                EXPECT_TRUE(namesAll.count(name.substr(0, back)) &&
                            !namesSoFar.count(name.substr(0, back)))
                    << name;
                ++companions;
            }
            // Adds 1 when trimming changed the name, so the total shows whether the pack exercises
            // the trimming at all.
            trimmed += raw != name;
            namesSoFar.insert(name);
        }
        EXPECT_TRUE(namesAll.count("Background_back"))
            << "scene " << s.attribute("name").as_string();
        EXPECT_TRUE(namesAll.count("Foreground_back"))
            << "scene " << s.attribute("name").as_string();
    }
    for (const char* t : {"normal", "always", "background", "ghost", "foreground", "normal "})
        EXPECT_TRUE(types.count(t)) << "no item of type \"" << t << "\"";
    // The six types required above are distinct strings, the one with a trailing blank included,
    // so a seventh entry has to be some other type.
    EXPECT_GT(types.size(), 6u) << "no item of a type the game does not know";
    EXPECT_GT(multiCreated, 0);
    EXPECT_GT(multiSkipped, 0);
    EXPECT_GT(companions, 0);
    EXPECT_GT(trimmed, 0) << "no name with blanks to trim";
}

TEST_F(SceneDataTest, CreatedItemsHavePicturesAtBothFactors) {
    for (auto s : scenes_) {
        const std::string n = s.attribute("name").as_string();
        for (int f : {1, 2}) {
            const std::string dir = std::to_string(f) + "x/";
            const auto atlas = regions("game/" + dir + "scene" + n + ".xml");
            for (auto item : s.children("item")) {
                if (!created(item))
                    continue;
                const std::string name = trimBlanks(item.attribute("name").as_string());
                // A foreground item has its own picture file for the scene, so it is not looked up
                // in the atlas.
                if (isForeground(item))
                    EXPECT_TRUE(
                        std::filesystem::exists(appDir() / ("scenes/" + dir + "fg" + n + ".png")));
                else
                    EXPECT_TRUE(atlas.count(name))
                        << name << " has no picture in scene " << n << " at " << f << "x";
            }
        }
    }
}

// Checks bounds at both factors, but overlap only in the 2x atlas. Between the factors only names
// and sizes are compared, not positions, so each atlas may be packed in its own way.
TEST_F(SceneDataTest, RegionsFitTheirAtlasAndHalveAtOneX) {
    for (auto s : scenes_) {
        const std::string n = s.attribute("name").as_string();
        const auto one = regions("game/1x/scene" + n + ".xml"),
                   two = regions("game/2x/scene" + n + ".xml");
        EXPECT_EQ(one.size(), two.size());
        for (const auto& [f, atlas] : {std::pair{1, &one}, std::pair{2, &two}}) {
            auto size = imageSize("scenes/" + std::to_string(f) + "x/scene" + n + ".png");
            ASSERT_TRUE(size) << "scene atlas " << n << " does not decode";
            for (const auto& [name, r] : *atlas) {
                // The right and lower edges may touch the border: in an atlas 512 wide, x 500 with
                // width 12 fits and width 13 does not.
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 &&
                            r.x + r.w <= size->first && r.y + r.h <= size->second)
                    << name << " lies outside atlas " << n << " at " << f << "x";
            }
        }
        // Two rectangles are apart if one ends at or before the start of the other on either axis.
        // Regions that merely touch pass: one at x 0 with width 10 beside another at x 10. A
        // region is not compared with itself.
        for (const auto& [a, ra] : two)
            for (const auto& [b, rb] : two)
                // Overlapping regions would show a piece of one object on another.
                EXPECT_TRUE(a == b || ra.x + ra.w <= rb.x || rb.x + rb.w <= ra.x ||
                            ra.y + ra.h <= rb.y || rb.y + rb.h <= ra.y)
                    << a << " overlaps " << b << " in atlas " << n;
        for (const auto& [name, r] : two) {
            // Fatal because at() below throws for a missing name.
            ASSERT_TRUE(one.count(name)) << name;
            // Doubling the 1x size allows no rounding: 15 needs 30, and an odd 2x width could not
            // pass.
            EXPECT_EQ(one.at(name).w * 2, r.w) << name;
            EXPECT_EQ(one.at(name).h * 2, r.h) << name;
        }
    }
}

// Covers every item, including those created() would skip. The 2x background of scene 0 supplies
// the limits for all scenes.
TEST_F(SceneDataTest, ItemsLieOnTheDoubleResolutionPicture) {
    auto bg = imageSize("game/2x/bg0.jpg");
    ASSERT_TRUE(bg);
    for (auto s : scenes_) {
        const auto two =
            regions("game/2x/scene" + std::string(s.attribute("name").as_string()) + ".xml");
        for (auto item : s.children("item")) {
            const int x = item.attribute("x").as_int(), y = item.attribute("y").as_int();
            const std::string name = trimBlanks(item.attribute("name").as_string());
            const auto r = two.find(name);
            // An item without an atlas region, such as one drawn from another file, counts as size
            // 0 and must have its position on the picture. With a region 100 wide, x may run from
            // -50 to the picture's width less 50.
            const int w = r == two.end() ? 0 : r->second.w, h = r == two.end() ? 0 : r->second.h;
            // Slightly off the edge is allowed; wholly outside would be an object nobody sees.
            EXPECT_TRUE(x >= -w / 2 && y >= -h / 2 && x + w / 2 <= bg->first &&
                        y + h / 2 <= bg->second)
                << name << " at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace contentgen_test
