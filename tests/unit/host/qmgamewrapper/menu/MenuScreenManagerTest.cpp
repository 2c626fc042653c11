/*
 * Builds overlay menus from XML text, puts them on a stage and drives them with pointer events.
 * `show` parses the text and renders one menu by its id; a release over a button then runs that
 * item's action string through `ActionManager`, whose handlers note what they received in `heard`.
 * An action string holds parts separated by semicolons, each a name with arguments separated by
 * commas. Actions, asset bundles and variables are shared by the process, so every test registers
 * what it needs and the tear-down clears them.
 */
#include "host/qmgamewrapper/menu/MenuScreenManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/menu/CustomButton.h"
#include "host/qmgamewrapper/menu/MenuItem.h"
#include "host/qmgamewrapper/menu/MenuScreen.h"
#include "host/qmgamewrapper/overlays/ActionManager.h"
#include "host/qmgamewrapper/overlays/AssetLibrary.h"
#include "platform/classic/ImageNode.h"
#include "platform/classic/Stage.h"
#include "platform/classic/TextBox.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

namespace qmgamewrapper::menu {
namespace {

using overlays::ActionManager;
using overlays::AssetLibrary;

/// A stage with one overlay's switcher at its origin, the build's application folder (fonts,
/// the shipped overlay bundles) and a recorder for the overlay manager's actions.
class MenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static, so the folder outlives this function and the configured paths stay valid for the
        // whole suite.
        static fakes::TempFolder temp;
        platform::runtime::Folders::configure(HO_TEST_APP_DIR, temp / "storage", temp / "docs");
    }
    void SetUp() override {
        for (const char* name : {"setVar", "closeOverlay"})
            ActionManager::registerAction(
                name, ActionManager::handler([this, name](const ActionManager::Arguments& args) {
                    // Each handler holds its own copy of `name`, since the loop moves on. The
                    // action "setVar,a,b" is noted as "setVar:a|b".
                    std::string line = std::string(name) + ":";
                    for (size_t i = 0; i < args.size(); ++i)
                        line += (i ? "|" : "") + args[i];
                    heard.push_back(line);
                }));
    }
    void TearDown() override {
        menus.reset();
        // The handlers hold a pointer to this fixture, so none may stay registered after the test
        // is over.
        ActionManager::clear();
        AssetLibrary::reset();
        GameConfig::variables.clear();
    }

    /// Shows a menu of an overlay file made of the given menus.
    void show(const std::string& menusXml, const std::string& id = "1") {
        // The second argument names the overlay. It becomes the end of the action that switches
        // its menus, `showMenunotifyDynamic`.
        menus =
            MenuScreenManager::fromText("<promotion>" + menusXml + "</promotion>", "notifyDynamic");
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(menus);
        stage->addChild(menus);
        // Rendering also runs the menu's entry actions, so `heard` and the log may have entries
        // before any pointer event.
        menus->renderMenu(id);
    }
    // A negative press position means "press where it is released", so a press left of or above
    // the stage can't be expressed.
    void release(double x, double y, double pressX = -1, double pressY = -1) {
        stage->mouseDown(pressX < 0 ? x : pressX, pressY < 0 ? y : pressY);
        stage->mouseUp(x, y);
    }
    // The index follows the order in the document, and `at` throws when the menu has fewer items.
    std::shared_ptr<MenuItem> item(int index) const {
        return menus->currentMenu()->menuList().at(index);
    }
    std::string shownMenu() const {
        return menus->currentMenu()->renderData().attribute("id").value();
    }

    std::shared_ptr<platform::classic::Stage> stage = platform::classic::Stage::create(1024, 600);
    std::shared_ptr<MenuScreenManager> menus;
    std::vector<std::string> heard;
};

const char* kToggle =
    R"(<menu id="101"><item type="button" medium="rect" width="450" height="145"
         action="showMenu,102;setVar,{notifyChannel},false"/></menu>
       <menu id="102"><item type="static" medium="text" text="second"/></menu>)";

TEST_F(MenuTest, AButtonRunsItsPartsInOrderWithVariablesFilledAndShowMenuAimed) {
    GameConfig::setVariable("notifyChannel", "notifyAnimals");
    int shows = 0;
    // Handlers of one name add up: this one only counts and records, while the manager's own still
    // switches the menu. The size of `heard` is read before the entry is added, so "after 0"
    // proves that the switch came before `setVar`.
    ActionManager::registerAction(
        "showMenunotifyDynamic", ActionManager::handler([&](const auto& args) {
            ++shows;
            heard.push_back("shown:" + args.at(0) + " after " + std::to_string(heard.size()));
        }));
    show(kToggle, "101");
    release(10, 10);
    EXPECT_EQ(shownMenu(), "102");
    EXPECT_EQ(heard, (std::vector<std::string>{"shown:102 after 0", "setVar:notifyAnimals|false"}));
    EXPECT_EQ(shows, 1);
}

// The rewriting works on text, not on names. In the first part the first match lies inside the
// argument `showMenuFlag`, which becomes `showMenunotifyDynamicFlag`, and the real `showMenu`
// after it stays as it was. The second part has no match.
TEST_F(MenuTest, TheFirstShowMenuOfEachPartIsRewrittenWhereverItStands) {
    show(R"(<menu id="1"><item type="button" medium="rect" width="10" height="10"
              action="setVar,showMenuFlag,showMenu;closeOverlay,x"/></menu>)");
    release(5, 5);
    EXPECT_EQ(heard, (std::vector<std::string>{"setVar:showMenunotifyDynamicFlag|showMenu",
                                               "closeOverlay:x"}));
}

// The rectangle runs from 100 to 550 across and from 50 to 195 down. The first two releases lie
// just inside opposite corners; 551 and 99 lie just outside. The third counts although its press
// was elsewhere, so three entries are expected.
TEST_F(MenuTest, ReleasesReachAButtonOverItsWholeArea) {
    show(R"(<menu id="1"><item type="button" medium="rect" x="100" y="50" width="450"
              height="145" action="closeOverlay,a"/></menu>)");
    release(100.5, 50.5);
    release(549, 194);
    release(300, 100, /*pressX=*/900, /*pressY=*/500);  // pressed elsewhere
    release(551, 100);                                  // outside
    release(99, 100);
    EXPECT_EQ(heard, std::vector<std::string>(3, "closeOverlay:a"));
}

TEST_F(MenuTest, ItemsStackInDocumentOrderAndHonourVisibilityAndPointerSwitches) {
    show(R"(<menu id="1">
        <item type="button" medium="rect" width="100" height="100" action="closeOverlay,bottom"/>
        <item type="button" medium="rect" width="100" height="100" action="closeOverlay,hidden"
              visible="false"/>
        <item type="button" medium="rect" width="100" height="100" action="closeOverlay,yes"
              visible="yes"/>
        <item type="button" medium="rect" width="100" height="100" action="closeOverlay,deaf"
              mouseEnabled="false"/>
        <item type="button" medium="rect" x="50" width="100" height="100" name="top"
              action="closeOverlay,top" visible="true"/>
        <item type="picture" medium="rect" width="1000" height="1000"/>
      </menu>)");
    // At x 20 the item `top`, which starts at 50, is not hit. The item with `mouseEnabled` false
    // lets the release through and the two invisible ones take none, so `bottom` answers. At 70
    // `top` lies above them all.
    release(20, 20);
    release(70, 20);
    EXPECT_EQ(heard, (std::vector<std::string>{"closeOverlay:bottom", "closeOverlay:top"}));
    EXPECT_FALSE(item(1)->visible());
    // Only "true" or a missing attribute makes an item visible; "yes" counts as false.
    EXPECT_FALSE(item(2)->visible());
    EXPECT_TRUE(item(4)->visible());
    EXPECT_EQ(item(4)->name(), "top");
    EXPECT_EQ(item(4)->x(), 50);
    EXPECT_EQ(item(5)->myItem(), nullptr);  // unknown type: an empty holder
    EXPECT_EQ(item(5)->numChildren(), 0);
}

TEST_F(MenuTest, UnknownMenusAndActionsShowNothingAndRunNothing) {
    platform::runtime::LogCapture log;
    show(R"(<menu id="1"><item type="button" medium="rect" width="10" height="10"/>
            <item type="static" medium="video" width="10" height="10"/>
            <enterAction action="showMenu,1"/></menu>
            <menu id="1"><item type="static" medium="text"/></menu>)");
    EXPECT_TRUE(log.contains("Unhandled action: showMenu"));  // entry actions are run unchanged
    EXPECT_EQ(menus->currentMenu()->menuList().size(), 2u);   // the first menu of the id
    EXPECT_EQ(item(1)->myItem()->numChildren(), 0);           // an unknown medium
    release(5, 5);
    EXPECT_TRUE(log.contains("Unhandled action: undefined"));
    // An unknown id still gives a current menu, active but empty. It replaces the old one, which
    // is why the manager keeps a single child.
    menus->renderMenu("404");
    EXPECT_TRUE(menus->currentMenu()->active());
    EXPECT_TRUE(menus->currentMenu()->menuList().empty());
    EXPECT_EQ(menus->numChildren(), 1);
}

// A bundle's action that carries a link running script or reaching local files is refused
// as the item is read: the item runs nothing, and says so once.
TEST_F(MenuTest, ActionsWithUnsafeLinksAreRefusedWhenRead) {
    // The link stands in a different place each time: in the first part, in a later part in
    // capitals, after a space, and as a later argument of another action. One such link drops the
    // whole string, so the harmless `closeOverlay,x` beside it doesn't run either.
    for (const char* action : {"openApp,javascript:alert(1)", "closeOverlay,x;openApp,JAVASCRIPT:x",
                               "openApp, file:///etc/passwd", "setVar,a,data:text/html;base64,x"}) {
        SCOPED_TRACE(action);
        heard.clear();
        platform::runtime::LogCapture log;
        show(std::string(R"(<menu id="1"><item type="button" medium="rect" width="10" height="10"
                                action=")") +
             action + R"("/></menu>)");
        // Exactly one line at reading time; the line about the undefined action comes only with
        // the release.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("Overlay menu item: its action holds a"));
        release(5, 5);
        EXPECT_TRUE(heard.empty());
        EXPECT_TRUE(log.contains("Unhandled action: undefined"));
        // Takes this pass's manager off the stage, so the next release can't reach its button.
        stage->removeChild(menus.get());
    }
}

TEST_F(MenuTest, EntryActionsWithUnsafeLinksDoNotRun) {
    platform::runtime::LogCapture log;
    // The raw string needs the delimiter `x` because the text contains a closing bracket followed
    // by a quote, which would end a plain one. Only the offending entry action is left out; the
    // next still runs.
    show(R"x(<menu id="1"><enterAction action="setVar,a,javascript:alert(1)"/>
            <enterAction action="setVar,b,c"/></menu>)x");
    EXPECT_EQ(heard, (std::vector<std::string>{"setVar:b|c"}));
    EXPECT_TRUE(log.contains("Overlay menu: an entry action holds a \"javascript:\" link"));
}

TEST_F(MenuTest, AFileThatIsNotXmlGivesNoMenus) {
    // An empty text, plain words, unclosed tags and control characters all end the same way: a
    // null result and a log line.
    for (const char* text : {"", "not xml", "<promotion><menu id='1'>", "\x01\x02"}) {
        platform::runtime::LogCapture log;
        EXPECT_EQ(MenuScreenManager::fromText(text, "broken"), nullptr) << text;
        EXPECT_TRUE(log.contains("is not XML")) << text;
    }
}

TEST_F(MenuTest, TextsAreFilledBrokenAndCentredInTheirBox) {
    GameConfig::setVariable("channelName", "Animal");
    // In this raw string the line break is a backslash and an "n", which the menu turns into a
    // real break. A placeholder without a variable is filled with "null".
    show(R"(<menu id="1">
        <item type="static" medium="text" width="300" height="66" fontsize="20"
              text="New {channelName} games\nand {nothing}" color="0xFF0000" align="center"/>
        <item type="static" medium="text" width="300" height="20"/></menu>)");
    auto field = item(0)->myItem()->textField();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "New Animal games\nand null");
    EXPECT_EQ(field->defaultStyle().color, 0xFF0000u);
    EXPECT_EQ(field->defaultStyle().size, 20);
    EXPECT_GT(field->textHeight(), 0);
    // Centred by height and moved up by one: a text 46 high in the box of 66 would stand at 9.
    EXPECT_DOUBLE_EQ(field->y(), (66 - field->textHeight()) / 2 - 1);
    EXPECT_EQ(item(1)->myItem()->textField()->text(), "default text");
}

// The rollover replaces only the values it names, here distance and alpha, and moving the pointer
// away restores the distance of 3. Values given nowhere take defaults, such as a blur of 5 and a
// quality of 3.
TEST_F(MenuTest, DropShadowsTakeTheirRolloverValuesWhileThePointerIsOver) {
    show(R"(<menu id="1"><item type="button" medium="rectFilled" width="100" height="100"
              color="0x00FF00" alpha="0.5" scaleX="2">
          <filter type="dropShadow" distance="3" color="0x112233">
            <rollover distance="8" alpha="0.25"/></filter>
          <filter type="glow"/></item></menu>)");
    auto button = std::dynamic_pointer_cast<CustomButton>(item(0)->myItem());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->alpha(), 0.5);
    EXPECT_EQ(button->scaleX(), 2);
    // Reads the effect anew at each call, since the pointer's moves change the button's effects.
    auto shadow = [&] {
        return std::get<platform::classic::ShadowEffect>(button->effects().at(0));
    };
    ASSERT_EQ(button->effects().size(), 1u);  // only drop shadows are built
    EXPECT_EQ(shadow().distance, 3);
    EXPECT_EQ(shadow().color, 0x112233u);
    EXPECT_EQ(shadow().blurX, 5);
    EXPECT_EQ(shadow().quality, 3);
    EXPECT_FALSE(shadow().hideObject);
    stage->mouseMove(50, 50);
    EXPECT_TRUE(button->mouseIsOver());
    EXPECT_EQ(shadow().distance, 8);
    EXPECT_EQ(shadow().alpha, 0.25);
    stage->mouseMove(500, 500);
    EXPECT_EQ(shadow().distance, 3);
}

TEST_F(MenuTest, PicturesComeFromTheLoadedBundles) {
    platform::runtime::RunLoop loop{std::make_shared<platform::runtime::VirtualClock>()};
    bool loaded = false;
    AssetLibrary::loadAssetBundle("notifyDynamic.clip", [&] { loaded = true; });
    // The load reports back in a turn of the loop. The menu is shown only after that, because its
    // items look their pictures up as they are built.
    loop.runFor(1);
    ASSERT_TRUE(loaded);
    platform::runtime::LogCapture log;
    show(R"(<menu id="1"><item type="static" medium="bitmap" source="closeButton.png"/>
            <item type="static" medium="bitmap" source="missing.png"/></menu>)");
    auto picture =
        std::dynamic_pointer_cast<platform::classic::ImageNode>(item(0)->myItem()->getChildAt(0));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 50);
    EXPECT_TRUE(picture->smoothing());
    // A missing picture leaves the item in place but empty, and the log names the source.
    EXPECT_EQ(item(1)->myItem()->numChildren(), 0);
    EXPECT_TRUE(log.contains("no picture \"missing.png\""));
}

TEST_F(MenuTest, MenusThatShowEachOtherOrCloseTheirOverlayEndSafely) {
    // Entry actions that show their own menu again stop at the action language's limits.
    platform::runtime::LogCapture log;
    // Each run of the entry action starts two more, so the calls double at every level and either
    // limit may be met first; the check accepts both lines. The full action name is written out
    // because entry actions are not rewritten.
    show(R"(<menu id="1"><item type="static" medium="rect" width="5" height="5"/>
            <enterAction action="showMenunotifyDynamic,1;showMenunotifyDynamic,1"/></menu>)");
    EXPECT_TRUE(log.contains("Actions nest deeper than") || log.contains("calls; the rest"));
    EXPECT_EQ(menus->numChildren(), 1);
    // A button whose action takes the whole overlay away.
    ActionManager::registerAction("drop", ActionManager::handler([this](const auto&) {
                                      // The stage and `menus` each hold the manager, so both must
                                      // let go. Emptying the stage also removes the manager left
                                      // from the first `show`.
                                      stage->removeChildren();
                                      menus.reset();
                                  }));
    show(R"(<menu id="1"><item type="button" medium="rect" width="10" height="10"
              action="drop;closeOverlay,after"/></menu>)");
    // Watches the manager without keeping it alive. It goes away in the middle of its own button's
    // release, and the rest of the action string still has to run.
    std::weak_ptr<MenuScreenManager> gone = menus;
    release(5, 5);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(heard.back(), "closeOverlay:after");
    // Its menu action went with it.
    ActionManager::doAction("showMenunotifyDynamic,1");
    EXPECT_TRUE(log.contains("Unhandled action: showMenunotifyDynamic"));
}

}  // namespace
}  // namespace qmgamewrapper::menu
