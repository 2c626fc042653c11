/*
 * Checks the host object's static slots and its debug output. The debug setting switches two
 * outputs: the native log, and an on-screen panel whose lines are also traced to the runtime log.
 * The panel is made when the first line needs it, and a click or hideText shortens its text and
 * finally hides it. The host registers itself as the static instance while it lives, which is how
 * the static debug call finds it.
 */
#include "host/qmgamewrapper/QMGameWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fakes/extensions/ToolLog.h"
#include "platform/classic/Stage.h"
#include "platform/classic/TextBox.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper {
namespace {

using platform::runtime::LogCapture;

class QMGameWrapperTest : public ::testing::Test {
protected:
    void TearDown() override { platform::ext::ExtensionRegistry::clear(); }

    /// A click where the panel stands, through the stage as the mouse gives it.
    void clickPanel() {
        // The click reaches the panel only once the host is a child of the stage, so a test must
        // add it first.
        stage->mouseDown(10, 10);
        stage->mouseUp(10, 10);
    }

    fakes::extensions::ToolLog native;
    std::shared_ptr<platform::classic::Stage> stage = platform::classic::Stage::create(800, 800);
    std::shared_ptr<QMGameWrapper> host = std::make_shared<QMGameWrapper>();
};

TEST_F(QMGameWrapperTest, TheSlotsStartEmptyAndTheInstanceIsTheLiveHost) {
    EXPECT_EQ(QMGameWrapper::instance, host.get());
    EXPECT_EQ(QMGameWrapper::ORIENTATION, "unknown");
    EXPECT_EQ(QMGameWrapper::renderMode, "cpu");
    EXPECT_FALSE(QMGameWrapper::originalScreenRect);
    EXPECT_FALSE(QMGameWrapper::ctx);
    EXPECT_FALSE(QMGameWrapper::appController);
    EXPECT_FALSE(host->showGameStartAd || host->useExactScale || host->useRateBox);
    // The fixture holds the sole owner, so this destroys the host, which must then empty the
    // instance slot. The static debug call below would otherwise use a dead object.
    host.reset();
    EXPECT_EQ(QMGameWrapper::instance, nullptr);
    QMGameWrapper::debug("no host: goes nowhere and does not fail");
}

TEST_F(QMGameWrapperTest, DebugSettingPicksTheOutputs) {
    struct Case {
        std::optional<std::string> dbg;
        bool panel, nativeLog;
    };
    // The values compare exactly: "True" switches on nothing, just as a missing setting does.
    for (const Case& c : {Case{"true", true, true}, Case{"logcat", false, true},
                          Case{"True", false, false}, Case{std::nullopt, false, false}}) {
        host->setDebugOutput(c.dbg);
        EXPECT_EQ(host->debugPanelOn(), c.panel) << c.dbg.value_or("none");
        EXPECT_EQ(host->nativeLogOn(), c.nativeLog) << c.dbg.value_or("none");
    }
}

TEST_F(QMGameWrapperTest, WithBothOutputsOffNothingIsWrittenAnywhere) {
    host->setDebugOutput(std::nullopt);
    LogCapture log;
    host->textDebug("tessid:device-123");
    EXPECT_TRUE(native.lines().empty());
    EXPECT_TRUE(log.lines().empty());
    // No panel was even created, so a build without debugging carries no extra display object.
    EXPECT_FALSE(host->debugPanel());
}

TEST_F(QMGameWrapperTest, LogcatSendsEveryLineToTheNativeLogWithoutAPanel) {
    host->setDebugOutput("logcat");
    LogCapture log;
    host->textDebug("one");
    host->textDebug("two");
    EXPECT_EQ(native.lines(),
              (std::vector<std::string>{"QMGameWrapper: one", "QMGameWrapper: two"}));
    EXPECT_FALSE(host->debugPanel());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(QMGameWrapperTest, ThePanelShowsEachLineAndTracesIt) {
    host->setDebugOutput("true");
    LogCapture log;
    host->textDebug("first");
    host->textDebug("second");
    auto panel = host->debugPanel();
    ASSERT_TRUE(panel);
    // Each line is stored with a line break after it, the last one included; the trimming tests
    // count on that extra character.
    EXPECT_EQ(panel->text(), "first\nsecond\n");
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->boxWidth(), 600);
    EXPECT_EQ(panel->boxHeight(), 600);
    EXPECT_EQ(panel->defaultStyle().color, 0xFF0000u);
    EXPECT_TRUE(panel->wordWrap());
    EXPECT_EQ(host->getChildAt(host->numChildren() - 1), panel) << "above the rest";
    EXPECT_TRUE(log.contains("[DEBUG] first"));
    EXPECT_EQ(native.lines().size(), 2u);
}

TEST_F(QMGameWrapperTest, AClickDropsFiveHundredCharactersOrClearsAndHides) {
    stage->addChild(host);
    host->setDebugOutput("true");
    // A click drops the first 500 characters if there are more than that. Of these 501 only the
    // line break remains, and the panel stays up.
    host->textDebug(std::string(500, 'x'));  // with its line break: 501 characters
    auto panel = host->debugPanel();
    clickPanel();
    EXPECT_EQ(panel->text(), "\n");
    EXPECT_TRUE(panel->visible());

    // Exactly 500 characters is the other side of the limit: nothing would remain, so the text is
    // cleared and the panel hidden.
    panel->setText(std::string(500, 'y'));
    clickPanel();
    EXPECT_EQ(panel->text(), "");
    EXPECT_FALSE(panel->visible());

    host->textDebug("back");
    EXPECT_TRUE(panel->visible()) << "a new line shows the panel again";
}

TEST_F(QMGameWrapperTest, TrimmingCountsCharactersNotBytes) {
    host->setDebugOutput("true");
    // An empty line is enough to bring the panel into being; debugPanel() gives null before that.
    host->textDebug("");
    auto panel = host->debugPanel();
    std::string accents;
    for (int i = 0; i < 500; ++i)
        accents += "\xC3\xA9";  // é
    // This is 501 characters in 1001 bytes. Dropping 500 bytes would leave 250 accented letters
    // before the z, while dropping 500 characters leaves just the z.
    panel->setText(accents + "z");
    host->hideText();
    EXPECT_EQ(panel->text(), "z");
}

}  // namespace
}  // namespace qmgamewrapper
