/*
 * Checks commands run by button clicks and by direct calls. A StageButtonAdapter ties a command to
 * a button's click unless the button already has a click listener, and that tie lives as long as
 * the button, not the adapter. Its dispose() undoes the tie and takes the button off its parent.
 * The fixture puts the button in a panel and sends bubbling clicks, so panelClicks tells whether a
 * click was stopped at the button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/qmgamewrapper/commands/InlineCommand.h"
#include "host/qmgamewrapper/commands/StageButtonAdapter.h"
#include "host/qmgamewrapper/commands/StartGameCommand.h"
#include "platform/classic/Group.h"
#include "platform/classic/MouseEvents.h"
#include "platform/runtime/ErrorHook.h"

namespace qmgamewrapper::commands {
namespace {

using platform::classic::Group;
using platform::classic::mouse_events::CLICK;
using platform::value::List;
using platform::value::Value;

/// A button inside a panel, with a count of the clicks that reach the panel.
class StageButtonAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel->addChild(button);
        panelClick = panel->addEventListener(CLICK, [this](auto&) { ++panelClicks; });
    }
    // The command refers to the caller's counter, so it must not be run after that counter has
    // gone out of scope.
    std::shared_ptr<InlineCommand> counting(int& runs, const std::string& label = "run") {
        return std::make_shared<InlineCommand>(label, [&runs](const List&) { ++runs; });
    }
    void click() { button->dispatchEventWith(CLICK, true); }

    std::shared_ptr<Group> panel = std::make_shared<Group>();
    std::shared_ptr<Group> button = std::make_shared<Group>();
    platform::events::ListenerHandle panelClick;
    int panelClicks = 0;
};

TEST_F(StageButtonAdapterTest, AClickRunsTheCommandOnceAndStopsThere) {
    int runs = 0;
    // The adapter is a temporary, destroyed at the end of this statement, so the click below works
    // only if the binding outlives it.
    StageButtonAdapter(button, counting(runs));  // the caller keeps no reference
    click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(panelClicks, 0);
}

TEST_F(StageButtonAdapterTest, TheFirstBindingOfAButtonWins) {
    int first = 0, second = 0;
    StageButtonAdapter a(button, counting(first));
    // The first adapter's click listener is already on the button, so this one stays unbound.
    StageButtonAdapter b(button, counting(second));
    EXPECT_TRUE(a.bound());
    EXPECT_FALSE(b.bound());
    click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(StageButtonAdapterTest, AButtonWithAClickListenerOfItsOwnKeepsIt) {
    int own = 0, runs = 0;
    auto h = button->addEventListener(CLICK, [&](auto&) { ++own; });
    StageButtonAdapter a(button, counting(runs));
    EXPECT_FALSE(a.bound());
    click();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(runs, 0);
    // No command was bound, so nothing stopped the click on its way to the panel.
    EXPECT_EQ(panelClicks, 1);
    // An unbound adapter has nothing to undo, so its dispose() must leave the button in the panel.
    a.dispose();
    EXPECT_EQ(button->parent(), panel.get());
}

TEST_F(StageButtonAdapterTest, DisposeTakesTheButtonOffAndUnbindsIt) {
    int runs = 0;
    StageButtonAdapter a(button, counting(runs));
    a.dispose();
    EXPECT_EQ(button->parent(), nullptr);
    EXPECT_FALSE(button->hasEventListener(CLICK));
    click();
    EXPECT_EQ(runs, 0);
    a.dispose();  // twice is harmless
}

TEST_F(StageButtonAdapterTest, AFailingCommandIsReportedAndTheClickGoesOn) {
    std::vector<std::string> reported;
    platform::runtime::ErrorHook::setHandler(
        [&](const std::string& message, const std::string&) { reported.push_back(message); });
    StageButtonAdapter(button, std::make_shared<InlineCommand>("broken", [](const List&) {
                           throw std::runtime_error("boom");
                       }));
    click();
    // The handler refers to a local list and the hook is shared by the whole process, so it is
    // cleared before the list goes away.
    platform::runtime::ErrorHook::setHandler(nullptr);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("boom"), std::string::npos);
    // A successful command stops the click at the button, but after a failure it still reaches the
    // panel.
    EXPECT_EQ(panelClicks, 1);
}

TEST_F(StageButtonAdapterTest, TheBindingGoesWithTheButton) {
    std::weak_ptr<InlineCommand> command;
    {
        // The counter ends with this block while the command lives on, which is fine only because
        // no click follows.
        int runs = 0;
        auto c = counting(runs);
        command = c;
        StageButtonAdapter(button, std::move(c));
    }
    EXPECT_FALSE(command.expired());
    // The panel and the fixture both hold the button, so both must let go before it and its
    // binding are destroyed.
    panel->removeChildren();
    button.reset();
    EXPECT_TRUE(command.expired());
}

TEST(InlineCommandTest, PassesItsMakersListAsItStandsWhenRun) {
    struct Case {
        // A null list reaches the action as an empty one, as the first case expects.
        std::shared_ptr<List> args;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {nullptr, {}},
        {std::make_shared<List>(), {}},
        {std::make_shared<List>(List{Value("2")}), {"2"}},
        {std::make_shared<List>(List{Value("puzzle"), Value("x")}), {"puzzle", "x"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        InlineCommand command(
            "showPageNumber",
            [&](const List& args) {
                for (const auto& a : args)
                    got.push_back(a.asText());
            },
            c.args);
        command.execute();
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(command.getLabel(), "showPageNumber");
    }
    // The command keeps the shared list itself, not a copy, so changing "1" to "3" after it was
    // made is seen when it runs.
    auto shared = std::make_shared<List>(List{Value("1")});
    std::string seen;
    InlineCommand command(
        "page", [&](const List& args) { seen = args.at(0).asText(); }, shared);
    (*shared)[0] = Value("3");
    command.execute();
    EXPECT_EQ(seen, "3");
}

class RecordingLauncher : public GameLauncher {
public:
    void loadGame(const std::string& url) override { calls.push_back("load " + url); }
    void hidePicker() override { calls.push_back("hide"); }
    // Loads and hides go into one list, so their order can be checked too.
    std::vector<std::string> calls;
};

TEST(StartGameCommandTest, LoadsTheGameThenHidesThePickerEveryTime) {
    auto launcher = std::make_shared<RecordingLauncher>();
    StartGameCommand command("app-storage:/glf.clip", launcher);
    EXPECT_EQ(command.getLabel(), "StartGameCommand: app-storage:/glf.clip");
    command.execute();
    command.execute();
    EXPECT_EQ(launcher->calls, (std::vector<std::string>{"load app-storage:/glf.clip", "hide",
                                                         "load app-storage:/glf.clip", "hide"}));
    // The command does not keep the launcher alive, so this drops the last owner.
    launcher.reset();
    command.execute();  // the launcher is gone: nothing to do
}

}  // namespace
}  // namespace qmgamewrapper::commands
