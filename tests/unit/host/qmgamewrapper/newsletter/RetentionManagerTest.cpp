/*
 * Checks the newsletter sign-up feature: a button shown on the main menu and a panel offered in
 * place of an advert, both leading to a prepared mail link. A test calls start() with settings
 * text, runs a loop turn so that the panel file can load, then sends game states or clicks and
 * looks at the stage, the opened links and the tracked events. The manager, tracking, link list
 * and orientation are static state, so SetUp and TearDown reset them. A test that starts the
 * manager several times must shut it down between rounds, or the new settings would not be read.
 */
#include "host/qmgamewrapper/newsletter/RetentionManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/gamehost/HostDisplay.h"
#include "host/qmgamewrapper/newsletter/SignUpMail.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/document/Bundle.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/http/PercentEncoding.h"
#include "platform/media/ImageEncoder.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/sys/LinkOpener.h"

namespace qmgamewrapper::newsletter {
namespace {

namespace fs = std::filesystem;
using platform::classic::Group;
using platform::classic::mouse_events::CLICK;
using platform::ext::ScriptedExtension;
using platform::sys::LinkOpener;

/// The retention manager on the host's stage, with the demo content's panels and button, on
/// the virtual clock. Tracking goes to a scripted Flurry extension.
class RetentionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(app.path(), storage.path(), storage.path());
        // The panels and the button picture are copied into a temporary folder, so a test can
        // delete or overwrite one without touching the shared originals.
        for (const char* name :
             {RetentionManager::PANEL_LANDSCAPE, RetentionManager::PANEL_PORTRAIT,
              RetentionManager::BUTTON_PICTURE})
            fs::copy_file(fs::path(HO_TEST_APP_DIR) / name, app.path() / name);
        flurry = ScriptedExtension::install(tracking::TrackingManager::FLURRY_EXTENSION_ID);
        // The scripted extension is given an empty reply for each tracking function, and its
        // recorded calls are what events() reads later.
        for (const char* f : {"startSession", "logEvent", "endSession"})
            flurry->reply(f, platform::value::Value());
        LinkOpener::clearOpened();
        QMGameWrapper::ORIENTATION = "landscape";
    }
    void TearDown() override {
        // The manager and tracking stop before the registry is cleared, while the extension they
        // use is still registered.
        RetentionManager::shutdown();
        tracking::TrackingManager::shutdown();
        platform::ext::ExtensionRegistry::clear();
        QMGameWrapper::ORIENTATION = "unknown";
    }

    /// Starts the host on a stage of that size with these settings, then the manager.
    RetentionManager& start(const std::string& texts, int width = 1024, int height = 600) {
        // Settings, orientation and stage must be in place before getInstance(), because the
        // manager takes its configuration from them. The host is added first and is therefore the
        // bottom child; whatever the manager shows lies above it.
        ALSettings::loadXML(
            "<application><id>moss.lantern</id><description><text lang=\"flr\">"
            "K</text>" +
            texts + "</description></application>");
        display = std::make_unique<gamehost::HostDisplay>(width, height, 0);
        display->stage()->addChild(host);
        return RetentionManager::getInstance();
    }
    // The last child is the one drawn on top. The result is null when that child is not a Group,
    // and the stage must have at least one child, which start() ensures by adding the host.
    std::shared_ptr<Group> top() const {
        auto& s = *display->stage();
        return std::dynamic_pointer_cast<Group>(s.getChildAt(s.numChildren() - 1));
    }
    // Returns a count rather than a yes or no, so that a node added twice would show up as 2. Only
    // direct children of the stage are compared.
    int onStage(const std::shared_ptr<Group>& node) const {
        int n = 0;
        for (int i = 0; i < display->stage()->numChildren(); ++i)
            n += display->stage()->getChildAt(i) == node;
        return n;
    }
    // The event goes straight to the named child, so neither position nor hit testing plays a
    // part. A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
    static void click(Group& panel, const char* name) {
        auto button = panel.getChildByName(name);
        ASSERT_TRUE(button) << name;
        button->dispatchEventWith(CLICK, true);
    }
    // Lists the first argument of each logEvent call in call order, leaving out the session calls.
    std::vector<std::string> events() const {
        std::vector<std::string> names;
        for (const auto& c : flurry->calls())
            if (c.functionName == "logEvent")
                names.push_back(c.args.at(0).asText());
        return names;
    }
    // Takes the text from after "subject=" up to the next "&", or to the end if there is none, and
    // decodes it: "subject=A%20B&body=x" gives "A B". It returns an empty string when no link was
    // opened; otherwise the link must contain a subject.
    static std::string subjectOfLastLink() {
        if (LinkOpener::opened().empty())
            return "";
        const std::string& link = LinkOpener::opened().back();
        const size_t from = link.find("subject=") + 8;
        return platform::http::percentDecode(link.substr(from, link.find('&', from) - from));
    }

    fakes::TempFolder app, storage;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    std::shared_ptr<QMGameWrapper> host = std::make_shared<QMGameWrapper>();
    std::unique_ptr<gamehost::HostDisplay> display;
    std::shared_ptr<ScriptedExtension> flurry;
};

// A missing "eml" text turns the feature off entirely, unlike an empty one, which turns it on with
// defaults. The loop turn gives a panel the chance to load before its absence is checked, and the
// single child left on the stage is the host.
TEST_F(RetentionManagerTest, WithoutSettingEmlThereIsNoButtonAndNoPanel) {
    auto& m = start("");
    loop.runTurn();
    EXPECT_FALSE(m.useEmail);
    EXPECT_FALSE(m.menuButton);
    EXPECT_FALSE(m.optInOverlay);
    RetentionManager::receiveGameState("main_menu");
    EXPECT_FALSE(RetentionManager::showEmailSignUpAd());
    EXPECT_EQ(display->stage()->numChildren(), 1);
}

TEST_F(RetentionManagerTest, TheMenuButtonFollowsTheStageAndTheSetting) {
    struct Case {
        std::string settings;
        int width, height;
        const char* orientation;
        double y, sx, sy;
    };
    // Scaling applies only under noScaleForced and is worked out per axis against 1024 by 600, or
    // 600 by 1024 in portrait. A stage of 1024 by 1200 in landscape gives 1 and 2, so the button's
    // default y of 50 becomes 100. A yLocation that is not a number falls back to 50.
    const std::vector<Case> cases = {
        {"", 1024, 600, "landscape", 50, 1, 1},
        {"<text lang=\"stg\">exact</text>", 2048, 1200, "landscape", 50, 1, 1},
        {"<text lang=\"stg\">noScaleForced</text>", 2048, 1200, "landscape", 100, 2, 2},
        {"<text lang=\"stg\">noScaleForced</text>", 1200, 2048, "portrait", 100, 2, 2},
        {"<text lang=\"stg\">noScaleForced</text>", 1024, 1200, "landscape", 100, 1, 2},
        {"EML;yLocation,80", 1024, 600, "landscape", 80, 1, 1},
        {"EML;yLocation,high", 1024, 600, "landscape", 50, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings + " " + c.orientation);
        QMGameWrapper::ORIENTATION = c.orientation;
        std::string eml = "name,moss";
        std::string rest = c.settings;
        // A row that starts with "EML" extends the eml text instead of adding a setting:
        // "EML;yLocation,80" produces "name,moss;yLocation,80".
        if (rest.rfind("EML", 0) == 0) {
            eml += rest.substr(3);
            rest.clear();
        }
        auto& m = start("<text lang=\"eml\">" + eml + "</text>" + rest, c.width, c.height);
        RetentionManager::receiveGameState("main_menu");
        ASSERT_TRUE(m.menuButton);
        EXPECT_EQ(top(), m.menuButton);
        EXPECT_EQ(m.menuButton->x(), 0);
        EXPECT_DOUBLE_EQ(m.menuButton->y(), c.y);
        EXPECT_DOUBLE_EQ(m.menuButton->scaleX(), c.sx);
        EXPECT_DOUBLE_EQ(m.menuButton->scaleY(), c.sy);
        // Without this the next round would get the same instance, still configured for the
        // previous row.
        RetentionManager::shutdown();
    }
}

TEST_F(RetentionManagerTest, TheButtonShowsExactlyWhileTheLastStateIsTheMainMenu) {
    auto& m = start("<text lang=\"eml\"></text>");
    RetentionManager::receiveGameState("main_menu");
    // The state is repeated on purpose: a second main_menu must not add the button again.
    // Likewise, the later move from one non-menu state to another must cope with a button that is
    // already gone.
    RetentionManager::receiveGameState("main_menu");
    EXPECT_EQ(onStage(m.menuButton), 1);
    RetentionManager::receiveGameState("playing");
    EXPECT_EQ(onStage(m.menuButton), 0);
    RetentionManager::receiveGameState("level_select");
    EXPECT_EQ(onStage(m.menuButton), 0);
}

TEST_F(RetentionManagerTest, ThePanelShowsOnceLoadedAndOnlyOnce) {
    auto& m = start("<text lang=\"eml\">name,moss</text>");
    EXPECT_FALSE(RetentionManager::showEmailSignUpAd());  // not read yet: the advert shows
    // The panel file is read on a loop turn, not inside start(), so the overlay exists only from
    // here on.
    loop.runTurn();
    ASSERT_TRUE(m.optInOverlay);
    EXPECT_TRUE(RetentionManager::showEmailSignUpAd());
    EXPECT_EQ(top(), m.optInOverlay);
    // Asking again while the panel is up still answers true, so no advert is shown, but the panel
    // is not stacked a second time.
    EXPECT_TRUE(RetentionManager::showEmailSignUpAd());
    EXPECT_EQ(onStage(m.optInOverlay), 1);
    EXPECT_EQ(m.optInOverlay->scaleX(), 1);
}

TEST_F(RetentionManagerTest, ThePanelIsScaledToTheStageWhenTheBuildForcesIt) {
    QMGameWrapper::ORIENTATION = "portrait";
    auto& m = start("<text lang=\"eml\"></text><text lang=\"stg\">noScaleForced</text>", 900, 2048);
    loop.runTurn();
    ASSERT_TRUE(RetentionManager::showEmailSignUpAd());
    // The portrait panel is 600 by 1024, so a stage of 900 by 2048 gives 900 / 600 = 1.5 across
    // and 2048 / 1024 = 2 down. The proportions are not kept.
    EXPECT_DOUBLE_EQ(m.optInOverlay->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(m.optInOverlay->scaleY(), 2);
    EXPECT_TRUE(m.optInOverlay->getChildByName("btn_signUp"));  // the portrait panel
}

TEST_F(RetentionManagerTest, ShowEmailAdFalseKeepsTheButtonAndNeverOffersThePanel) {
    // The setting suppresses only the panel; the menu button still appears and opens its mail.
    auto& m = start("<text lang=\"eml\">showEmailAd,false</text>");
    loop.runTurn();
    EXPECT_FALSE(RetentionManager::showEmailSignUpAd());
    EXPECT_EQ(onStage(m.optInOverlay), 0);
    RetentionManager::receiveGameState("main_menu");
    m.menuButton->dispatchEventWith(CLICK, true);
    EXPECT_EQ(LinkOpener::opened().size(), 1u);
}

TEST_F(RetentionManagerTest, EachUserPathTracksItsEventAndOpensTheRightMail) {
    auto& m = start("<text lang=\"eml\">name,moss;list,news@studio.example</text>");
    loop.runTurn();
    RetentionManager::receiveGameState("main_menu");
    m.menuButton->dispatchEventWith(CLICK, true);
    // The two routes differ in one character of the subject, a dash from the menu and a colon from
    // the panel, which tells the incoming mails apart.
    EXPECT_EQ(subjectOfLastLink(), "Newsletter Sign Up From - moss");
    EXPECT_EQ(LinkOpener::opened().back().rfind("mailto:news@studio.example?subject=", 0), 0u);

    ASSERT_TRUE(RetentionManager::showEmailSignUpAd());
    click(*m.optInOverlay, "btn_signUp");
    EXPECT_EQ(subjectOfLastLink(), "Newsletter Sign Up From : moss");
    EXPECT_EQ(onStage(m.optInOverlay), 0);

    // The panel can be offered again after a choice: clicking takes it off the stage but keeps the
    // overlay for reuse.
    ASSERT_TRUE(RetentionManager::showEmailSignUpAd());
    click(*m.optInOverlay, "btn_noThanks");
    EXPECT_EQ(onStage(m.optInOverlay), 0);
    // Declining tracks an event but opens no link, so the count stays at two and the last link
    // below is still the one from the panel's sign-up button.
    EXPECT_EQ(LinkOpener::opened().size(), 2u);
    EXPECT_EQ(events(), (std::vector<std::string>{"EmailOpenedFromMenu", "EmailOpenedFromAd",
                                                  "EmailCancelledFromAd"}));
    const std::string& link = LinkOpener::opened().back();
    const std::string body = platform::http::percentDecode(link.substr(link.find("&body=") + 6));
    EXPECT_EQ(body, SignUpMail::body());
    EXPECT_NE(body.find("information.  Read our Privacy Policy:\nhttps://"), std::string::npos);
}

TEST_F(RetentionManagerTest, AListAddressThatIsNoPlainAddressIsRefused) {
    struct Case {
        const char* list;
        const char* used;
    };
    // The address is placed in a mailto link directly before "?subject=", so a "?" inside it would
    // add fields of its own, such as a cc. A second "@", a space, a domain without a dot and an
    // empty value are refused too, and each falls back to the default list.
    const std::vector<Case> cases = {
        {"news@studio.example", "news@studio.example"},
        {"first.last+hi@mail.studio.example", "first.last+hi@mail.studio.example"},
        {"news@studio.example?cc=someone@else.example", RetentionManager::DEFAULT_LIST},
        {"news@studio", RetentionManager::DEFAULT_LIST},
        {"a@b@studio.example", RetentionManager::DEFAULT_LIST},
        {"news @studio.example", RetentionManager::DEFAULT_LIST},
        {"", RetentionManager::DEFAULT_LIST},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto& m = start(std::string("<text lang=\"eml\">list,") + c.list + "</text>");
        EXPECT_EQ(m.listAddress, c.used);
        RetentionManager::shutdown();
    }
}

TEST_F(RetentionManagerTest, WithoutItsPanelFileTheButtonStillWorks) {
    // The file has to go before start(), since the manager reads it on the first turn.
    fs::remove(app.path() / RetentionManager::PANEL_LANDSCAPE);
    auto& m = start("<text lang=\"eml\"></text>");
    loop.runTurn();
    EXPECT_FALSE(m.optInOverlay);
    EXPECT_FALSE(RetentionManager::showEmailSignUpAd());
    RetentionManager::receiveGameState("main_menu");
    m.menuButton->dispatchEventWith(CLICK, true);
    // With no name in the eml text, the subject falls back to "game".
    EXPECT_EQ(subjectOfLastLink(), "Newsletter Sign Up From - game");
}

/// A panel whose buttons lie two first children deep, with a second decline button inside
/// the second child's own child, which is not searched.
void writeNestedPanel(const fs::path& file, bool withReachableDecline = true) {
    // The fragment begins with a comma because it is appended to b's list of children, right after
    // btn_signUp. When it is left out, the only decline button is the one under c and d.
    const std::string reachable =
        withReachableDecline ? R"(,{"kind":"group","name":"btn_noThanks","children":[]})" : "";
    // The tree is root to a to b, where the sign-up button lies, and beside it root to c to d with
    // the other decline button. The first child of b is a plain shape, so the chain of first
    // children ends there.
    const std::string json = R"({"format":"moss-lantern-document","version":1,"width":1024,
      "height":600,"root":{"kind":"group","children":[
        {"kind":"group","name":"a","children":[
          {"kind":"group","name":"b","children":[
            {"kind":"shape","shape":"rect","width":10,"height":10,"fill":"#000000"},
            {"kind":"group","name":"btn_signUp","children":[]})" +
                             reachable + R"(]}]},
        {"kind":"group","name":"c","children":[
          {"kind":"group","name":"d","children":[
            {"kind":"group","name":"btn_noThanks","children":[]}]}]}]}})";
    auto bytes = platform::classic::document::Bundle::pack(
        {{"document.json", std::vector<uint8_t>(json.begin(), json.end())}});
    // Opening the stream truncates the panel copied in SetUp, and the temporary stream closes at
    // the end of the statement, so the bytes are written before the manager starts.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST_F(RetentionManagerTest, OnlyTheChainOfFirstChildrenIsSearchedForButtons) {
    writeNestedPanel(app.path() / RetentionManager::PANEL_LANDSCAPE);
    auto& m = start("<text lang=\"eml\"></text>");
    loop.runTurn();
    ASSERT_TRUE(m.optInOverlay);
    auto a = std::dynamic_pointer_cast<Group>(m.optInOverlay->getChildByName("a"));
    auto b = std::dynamic_pointer_cast<Group>(a->getChildByName("b"));
    auto c = std::dynamic_pointer_cast<Group>(m.optInOverlay->getChildByName("c"));
    auto d = std::dynamic_pointer_cast<Group>(c->getChildByName("d"));
    EXPECT_TRUE(b->getChildByName("btn_signUp")->hasEventListener(CLICK));
    // The second button shares its name with the reachable one, so a search of the whole tree
    // would find it as well. It lies under c, the root's second child, and so must stay without a
    // listener.
    EXPECT_FALSE(d->getChildByName("btn_noThanks")->hasEventListener(CLICK));
}

TEST_F(RetentionManagerTest, APanelWithoutItsDeclineButtonIsRefusedAndTheGameKeepsItsInput) {
    writeNestedPanel(app.path() / RetentionManager::PANEL_LANDSCAPE, false);
    // Log capture and debug output are set up before the panel loads, because the reason for the
    // refusal is visible only as a log line.
    platform::runtime::LogCapture log;
    host->setDebugOutput("true");
    auto& m = start("<text lang=\"eml\"></text>");
    loop.runTurn();
    // The GPU display belongs to the HostDisplay that start() creates, so it can be fetched only
    // afterwards. Handing it to the host lets the test see whether the game's root stays
    // touchable.
    auto* gpu = display->ownDisplay();
    ASSERT_TRUE(gpu && gpu->root());
    host->usesGpuDisplay = true;
    host->gpuDisplayReference = gpu;
    EXPECT_FALSE(RetentionManager::showEmailSignUpAd()) << "the advert shows instead";
    // A panel that can't be declined would leave the player with no way back to the game, so the
    // whole overlay is dropped rather than shown with one button.
    EXPECT_FALSE(m.optInOverlay);
    EXPECT_TRUE(gpu->root()->touchable());
    EXPECT_TRUE(log.contains("the sign-up panel has no btn_noThanks button"));
    // The display is owned by the fixture, so the host's reference is cleared before teardown
    // begins.
    host->gpuDisplayReference = nullptr;
}

TEST_F(RetentionManagerTest, TheGamesTouchesStopWhileThePanelIsUp) {
    auto& m = start("<text lang=\"eml\"></text>");
    loop.runTurn();
    auto* gpu = display->ownDisplay();
    ASSERT_TRUE(gpu && gpu->root());
    host->usesGpuDisplay = true;
    host->gpuDisplayReference = gpu;
    ASSERT_TRUE(RetentionManager::showEmailSignUpAd());
    EXPECT_FALSE(gpu->root()->touchable());
    click(*m.optInOverlay, "btn_noThanks");
    // Closing the panel has to give touch input back, or the game would stay deaf after the player
    // declined.
    EXPECT_TRUE(gpu->root()->touchable());
    host->gpuDisplayReference = nullptr;
}

TEST_F(RetentionManagerTest, ThePanelCoversTheStageWithItsButtonsInReach) {
    struct Case {
        const char* orientation;
        int width, height;
    };
    // The link is made once, outside the loop, because creating it again where it already exists
    // would throw.
    fs::create_directory_symlink(fs::path(HO_TEST_APP_DIR) / "fonts", app.path() / "fonts");
    for (const Case& c : {Case{"landscape", 1024, 600}, Case{"portrait", 600, 1024}}) {
        SCOPED_TRACE(c.orientation);
        QMGameWrapper::ORIENTATION = c.orientation;
        auto& m = start("<text lang=\"eml\"></text>", c.width, c.height);
        loop.runTurn();
        ASSERT_TRUE(RetentionManager::showEmailSignUpAd());
        // The canvas starts as opaque mid-grey, which stands for the game behind the panel. A blue
        // value below 0x80 near the corner then proves that the backdrop reaches there and darkens
        // it.
        platform::classic::Canvas picture(c.width, c.height, false, 0xFF808080);
        picture.draw(*display->stage());
        const std::string file = std::string("newsletter_panel_") + std::to_string(c.width) + "x" +
                                 std::to_string(c.height) + ".png";
        // The picture is saved under a relative name such as newsletter_panel_1024x600.png, so it
        // lands in the working directory and can be looked at after the run.
        ASSERT_TRUE(platform::media::ImageEncoder::savePng(picture.pixels(), file));
        // The backdrop dims the game everywhere; each button lies inside the stage.
        EXPECT_LT(picture.getPixel(2, 2) & 0xFF, 0x80u);
        for (const char* name : {"btn_signUp", "btn_noThanks"}) {
            // Both stages have the panel's own size and no scaling is forced, so the button bounds
            // can be compared directly with the stage's width and height.
            const auto box = m.optInOverlay->getChildByName(name)->bounds();
            EXPECT_GE(box.x, 0);
            EXPECT_GE(box.y, 0);
            EXPECT_LE(box.x + box.width, c.width);
            EXPECT_LE(box.y + box.height, c.height);
        }
        RetentionManager::shutdown();
    }
}

}  // namespace
}  // namespace qmgamewrapper::newsletter
