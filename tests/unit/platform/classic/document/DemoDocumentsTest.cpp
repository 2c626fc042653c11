// The demo documents the content generator writes into the application folder, read back
// the way the host reads them.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

#include "../ClassicFixture.h"
#include "platform/classic/Stage.h"
#include "platform/classic/TextBox.h"
#include "platform/classic/document/ButtonNode.h"
#include "platform/classic/document/Document.h"
#include "platform/classic/document/MovieNode.h"
#include "platform/media/ImageDecoder.h"
#include "platform/storage/Files.h"

using namespace platform::classic;
using namespace platform::classic::document;

namespace {

// Searches depth first: a child's own name is compared before its children are entered, so with
// duplicate names the first in child order wins. The group passed in is not compared itself, an
// object that is no Group ends the descent, and nullptr means that nothing below has the name.
std::shared_ptr<Node> find(const Group& g, const std::string& name) {
    for (int i = 0; i < g.numChildren(); ++i) {
        auto c = g.getChildAt(i);
        if (c->name() == name)
            return c;
        if (auto* inner = dynamic_cast<Group*>(c.get()))
            if (auto hit = find(*inner, name))
                return hit;
    }
    return nullptr;
}

class DemoDocumentsTest : public classic_test::ClassicTest {
protected:
    // A fatal assertion needs a function returning void, so a failed load is recorded with EXPECT
    // and an empty Document is handed back. Callers therefore check the root, or a cast of it,
    // before they go on.
    Document load(const std::string& file) {
        std::string error;
        auto doc = Document::load(file, &error);
        EXPECT_TRUE(doc) << error;
        return doc ? std::move(*doc) : Document{};
    }
};

TEST_F(DemoDocumentsTest, EveryPanelCarriesTheChildrenTheHostBinds) {
    struct Case {
        std::string file;
        int width, height;
        std::vector<std::string> names;
    };
    std::vector<Case> cases{
        {"combopicker.clip",
         1024,
         600,
         {"page_1", "page_2", "txt_playerName", "txt_deviceId", "btn_loadgame_game",
          "btn_showpage_1", "btn_showpage_2", "btn_moregamescategory_puzzle", "btn_quit",
          "content_ad300x250_launcher", "content_webview_news", "event_reportGameState_mainMenu"}},
        {"qmSplashAnim.dat", 640, 360, {"lantern"}}};
    for (const char* o : {"-l", "-p"}) {
        // The letter after the dash picks the stage: "-l" gives 1024 x 600 and "-p" gives 600 x
        // 1024. The same suffix completes the file name, as in brandOptIn-l.clip.
        int w = o[1] == 'l' ? 1024 : 600, h = o[1] == 'l' ? 600 : 1024;
        std::string end = std::string(o) + ".clip";
        cases.push_back({"brandOptIn" + end,
                         w,
                         h,
                         {"achievementText", "rewardText", "btn_claimReward", "btn_cancel",
                          "sureButton", "noThanksButton", "noThanksButton2", "waitButton"}});
        cases.push_back({"rewardSuccess" + end,
                         w,
                         h,
                         {"achievementText", "finalRewardText", "btn_closeConfirmation"}});
        cases.push_back({"rewardFailure" + end, w, h, {"achievementText", "btn_closeFailure"}});
        cases.push_back({"newsletterSignUp" + end, w, h, {"btn_signUp", "btn_noThanks"}});
    }
    for (const auto& c : cases) {
        auto doc = load(c.file);
        // Fatal because find is given the dereferenced root; a missing document ends the loop and
        // leaves the later cases unchecked. The size and name checks go on after a failure, so one
        // run lists all that a document lacks.
        ASSERT_TRUE(doc.root) << c.file;
        EXPECT_EQ(doc.width, c.width) << c.file;
        EXPECT_EQ(doc.height, c.height) << c.file;
        for (const auto& name : c.names)
            EXPECT_TRUE(find(*doc.root, name)) << c.file << " has no " << name;
    }
}

TEST_F(DemoDocumentsTest, TheLauncherStartsOnItsFirstPageWithTheDeviceIdHidden) {
    auto doc = load("combopicker.clip");
    ASSERT_TRUE(doc.root);
    EXPECT_TRUE(find(*doc.root, "page_1")->visible());
    EXPECT_FALSE(find(*doc.root, "page_2")->visible());
    EXPECT_FALSE(find(*doc.root, "txt_deviceId")->visible());
    // The cast gives null for a missing name as well as for an object of another type, so one
    // assertion covers both.
    auto name = std::dynamic_pointer_cast<TextBox>(find(*doc.root, "txt_playerName"));
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->isInput());
    // The launcher walks the root's first child and the visible page: the parts it binds
    // stand directly in them.
    auto first = std::dynamic_pointer_cast<Group>(doc.root->getChildAt(0));
    ASSERT_TRUE(first);
    for (const char* direct : {"page_1", "page_2", "txt_playerName", "btn_showpage_2", "btn_quit"})
        EXPECT_TRUE(first->getChildByName(direct)) << direct;
    auto page = std::dynamic_pointer_cast<Group>(first->getChildByName("page_1"));
    EXPECT_TRUE(page->getChildByName("btn_loadgame_game"));
    EXPECT_TRUE(std::dynamic_pointer_cast<ButtonNode>(page->getChildByName("btn_loadgame_game")));
}

// Walks the same route in both orientations: frame 1 to 2 by sureButton, 2 to 3 by
// noThanksButton2, back to 2 by waitButton, then from 1 straight to 3 by noThanksButton.
TEST_F(DemoDocumentsTest, TheOptInPanelStepsThroughItsFramesByItsButtons) {
    for (const char* file : {"brandOptIn-l.clip", "brandOptIn-p.clip"}) {
        auto doc = load(file);
        auto movie = std::dynamic_pointer_cast<MovieNode>(doc.root);
        ASSERT_TRUE(movie) << file;
        auto stage = Stage::create(doc.width, doc.height);
        stage->addChild(movie);
        auto click = [&](const char* name) {
            auto b = movie->getChildByName(name);
            // A failed assertion leaves only this lambda, not the test, so the frame check after
            // the call still runs. The button must be visible because a click on the place of a
            // hidden one would not reach it.
            ASSERT_TRUE(b && b->visible()) << file << ": " << name;
            Rect r = b->bounds();
            // The centre of the button's bounds, in the movie's coordinates, is turned into stage
            // coordinates, so the test holds no positions and survives a changed layout. A button
            // at x 100 and 40 wide is hit at 120 before the conversion.
            Point p = movie->localToGlobal({r.x + r.width / 2, r.y + r.height / 2});
            stage->mouseDown(p.x, p.y);
            stage->mouseUp(p.x, p.y);
        };
        EXPECT_EQ(movie->totalFrames(), 3);
        EXPECT_EQ(movie->currentFrame(), 1);
        EXPECT_FALSE(movie->isPlaying());
        EXPECT_FALSE(movie->getChildByName("rewardText")->visible());
        click("sureButton");
        EXPECT_EQ(movie->currentFrame(), 2);
        EXPECT_TRUE(movie->getChildByName("btn_claimReward")->visible());
        EXPECT_FALSE(movie->getChildByName("btn_cancel")->visible());
        click("noThanksButton2");
        EXPECT_EQ(movie->currentFrame(), 3);
        EXPECT_TRUE(movie->getChildByName("btn_cancel")->visible());
        EXPECT_TRUE(movie->getChildByName("achievementText")->visible());  // never hidden
        click("waitButton");
        EXPECT_EQ(movie->currentFrame(), 2);
        // Time would carry a playing movie onward; staying on 2 shows that the button's action
        // also left it stopped.
        stage->advanceTime(5000);
        EXPECT_EQ(movie->currentFrame(), 2);
        movie->gotoAndStop(1);
        click("noThanksButton");
        EXPECT_EQ(movie->currentFrame(), 3);
    }
}

TEST_F(DemoDocumentsTest, TheSplashPlaysItsFramesAtItsRate) {
    auto doc = load("qmSplashAnim.dat");
    auto movie = std::dynamic_pointer_cast<MovieNode>(doc.root);
    ASSERT_TRUE(movie);
    EXPECT_EQ(doc.frameRate, 12);
    auto stage = Stage::create(doc.width, doc.height);
    stage->addChild(movie);
    EXPECT_TRUE(movie->isPlaying());
    // At 12 frames a second a frame lasts 83.33 ms, so three take 250 ms and lead from frame 1 to
    // frame 4. The extra millisecond keeps rounding from leaving the clock just short of the third
    // step.
    stage->advanceTime(1000.0 / 12 * 3 + 1);
    EXPECT_EQ(movie->currentFrame(), 4);
}

// These files are read as plain bundles, since Document refuses one without document.json. Whole
// name lists are compared, so an extra, missing or moved entry fails; the XML stands last in
// notifyDynamic.clip and first in the other two.
TEST_F(DemoDocumentsTest, OverlayBundlesHoldTheirAssetsInRegistrationOrder) {
    struct Case {
        std::string file;
        std::vector<std::string> names;
    } cases[] = {
        {"notifyDynamic.clip",
         {"smallSmoke.png", "smallHappy.png", "smallSad.png", "closeButton.png",
          "notifyDynamic.xml"}},
        {"notifyHiddenObject.clip",
         {"notifyHiddenObject.xml", "smallHappy.png", "smallSad.png", "smallSmoke.png"}},
        {"quickLaunch.clip",
         {"quickLaunch.xml", "smallHappy.png", "smallSad.png", "smallSmoke.png"}},
    };
    // Also decides how an entry is checked below: a name listed here must decode to exactly this
    // size, any other is parsed as XML. A new picture has to be added here too, or it is handed to
    // the XML parser and fails.
    const std::map<std::string, std::pair<int, int>> sizes{{"smallSmoke.png", {319, 120}},
                                                           {"smallHappy.png", {103, 120}},
                                                           {"smallSad.png", {103, 120}},
                                                           {"closeButton.png", {50, 50}}};
    for (const auto& c : cases) {
        auto bytes = platform::storage::Files::readBytes(c.file);
        ASSERT_TRUE(bytes) << c.file;
        std::string error;
        auto bundle = Bundle::parse(*bytes, &error);
        ASSERT_TRUE(bundle) << c.file << ": " << error;
        std::vector<std::string> names;
        for (const auto& e : bundle->entries())
            names.push_back(e.name);
        EXPECT_EQ(names, c.names) << c.file;
        for (const auto& e : bundle->entries()) {
            if (auto size = sizes.find(e.name); size != sizes.end()) {
                auto picture = platform::media::ImageDecoder::decode(e.bytes);
                ASSERT_TRUE(picture.ok()) << e.name;
                EXPECT_EQ(picture.picture->width, size->second.first) << e.name;
                EXPECT_EQ(picture.picture->height, size->second.second) << e.name;
            } else {
                pugi::xml_document xml;
                EXPECT_TRUE(xml.load_buffer(e.bytes.data(), e.bytes.size())) << e.name;
                // pugixml returns an empty node for a missing child, so the chain can be followed
                // without checks and is false if either element is absent.
                EXPECT_TRUE(xml.child("promotion").child("config")) << e.name;
            }
        }
    }
}

}  // namespace
