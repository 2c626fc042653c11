/*
 * Plays the daily slot machine through its screen: opened from the main menu, spun by taps, and
 * checked against the reels, the shown and stored token balance and the save file. A set has three
 * spins; the last one starts a wait of a day, and the screen has to be opened again after that to
 * get a new set. The outcome depends on how many spins the save has counted: the first two lose,
 * the third pays 50, later ones follow the odds. Tests therefore rely on the order and number of
 * their spins.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "../ui/UiFixture.h"
#include "game/dazavirov/DAZaviROV.h"
#include "game/hidden_objects/overlays/unlock/LotteryUnavailable.h"
#include "game/hidden_objects/screens/MainMenu.h"
#include "game/hidden_objects/screens/SlotMachine.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "game/hidden_objects/ui/slots/Lights.h"
#include "game/hidden_objects/ui/slots/Wheels.h"
#include "game/hidden_objects/ui/slots/WonIndicator.h"
#include "platform/value/Json.h"

namespace hidden_objects::screens {
namespace {

using ui::slots::Lights;
using Result = SlotMachine::Result;

constexpr double kDayMs = 86400000;

// Searches depth first, the object itself before its children, and returns the first match or
// null. The button may sit at any depth, so the caller needs no path to it.
platform::gpu::DisplayObject* find(platform::gpu::DisplayObject& in, const std::string& name) {
    if (in.name() == name)
        return &in;
    if (auto* container = dynamic_cast<platform::gpu::DisplayObjectContainer*>(&in))
        for (int i = 0; i < container->numChildren(); ++i)
            if (auto* found = find(*container->getChildAt(i), name))
                return found;
    return nullptr;
}

struct SlotMachineTest : testing_support::UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        // A null source and a fixed seed make the draws the same in every run, so the checks on
        // the odds do not pass once and fail the next time.
        platform::runtime::Random::setSource(nullptr);
        platform::runtime::Random::seed(23);
    }
    void TearDown() override {
        // The host facade is static and one test installs a function that captures its local list
        // by reference, so it must be gone before the next test runs.
        dazavirov::DAZaviROV::wrapperAPI = platform::value::Value();
        UiFixture::TearDown();
    }

    /// Daily Reward on the main menu, as a player taps it.
    SlotMachine& open() {
        if (screen() != MainMenu::CLASS_NAME) {
            root()->loadPageByID("mainMenu");
            loop.runFrames(3);
        }
        loop.runFor(1500);
        auto* button = find(*root()->currentScreen, "lottery");
        EXPECT_NE(button, nullptr);
        tap(*button);
        // The menu plays its exit first.
        loop.runFor(2500);
        return current<SlotMachine>();
    }
    /// A tap on the spin button, then until the reels have stopped and the coins landed.
    Result spin(SlotMachine& machine) {
        tap(machine.spinButton());
        loop.runFor(4200);
        // The button stays disabled while won coins are in flight. A loss passes at once, a win
        // waits in steps of 100 ms, for ten more seconds at most.
        for (int i = 0; i < 100 && !machine.spinButton().enabled(); ++i)
            loop.runFor(100);
        Result line;
        for (size_t r = 0; r < 3; ++r)
            line[r] = machine.reels().wheels()[r]->currentLayerIndexName();
        return line;
    }
    /// A day and a second pass, as while the app sleeps.
    void waitADay() {
        // Moves the clock without running the loop, so nothing gets to react during the day; the
        // extra second steps past the moment the wait ends.
        StartupFixture::clock->advance(kDayMs + 1000);
        loop.runFrames(2);
    }
    /// Until the coins of the result have landed.
    void payOut() { loop.runFor(6000); }
    // Reads the file again on each call, so it proves what was written and not just what the
    // storage holds in memory. Text that does not parse gives a default Value.
    platform::value::Value savedOnDisk(const std::string& key) const {
        std::ifstream in(dir / "storage" / (std::string(Root::GAME_ID) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = platform::value::parseJson(text.str());
        return parsed ? (*parsed)[key] : platform::value::Value();
    }
    LocalStorage& storage() { return LocalStorage::getInstance(Root::GAME_ID); }
    overlays::unlock::LotteryUnavailable* notice(SlotMachine& machine) {
        for (const auto& child : machine.children())
            if (auto* n = dynamic_cast<overlays::unlock::LotteryUnavailable*>(child.get()))
                return n;
        return nullptr;
    }
};

bool losing(const Result& r) {
    return SlotMachine::payFor(r) == 0;
}

TEST_F(SlotMachineTest, TheFirstSetLosesTwiceThenPaysFiftyAndEndsTheDay) {
    const int32_t balance = Root::numTokens();
    auto& machine = open();
    EXPECT_EQ(machine.spinsLeft(), 3);
    EXPECT_EQ(machine.shownSpins(), "3");
    EXPECT_EQ(machine.lights().state(), Lights::MODE_ALTERNATING);

    for (int k = 0; k < 2; ++k) {
        const auto line = spin(machine);
        EXPECT_TRUE(losing(line)) << line[0] << line[1] << line[2];
        ASSERT_NE(machine.result(), nullptr);
        // A loss sends no coin and gives the button back as soon as the reels stop.
        EXPECT_EQ(machine.result()->coinsToLand(), 0);
        EXPECT_TRUE(machine.spinButton().enabled());
        EXPECT_EQ(machine.lights().state(), Lights::MODE_FLASH);
    }
    // Two counters differ here: totalSpins counts up over the life of the save, while numSpins is
    // what is left of the set, 3 - 2 = 1.
    EXPECT_EQ(storage().totalSpins, 2);
    EXPECT_EQ(savedOnDisk("numSpins").asInt(), 1);
    EXPECT_TRUE(savedOnDisk("loterryAvailDate").isNull());
    EXPECT_EQ(Root::numTokens(), balance);

    const double started = loop.now();
    tap(machine.spinButton());
    EXPECT_FALSE(machine.spinButton().enabled());
    // The set's end is recorded as its last spin starts.
    EXPECT_NEAR(savedOnDisk("loterryTime").asNumber(), started, 100);
    EXPECT_NEAR(savedOnDisk("loterryAvailDate").asNumber(), started + kDayMs, 100);
    EXPECT_EQ(machine.shownSpins(), "0");
    loop.runFor(4200);
    EXPECT_EQ(machine.result()->coinsToLand(), 50 / SlotMachine::COINSPERCREDIT);
    // Credited and saved when the reels stop, before any coin has flown.
    EXPECT_EQ(Root::numTokens(), balance + 50);
    EXPECT_EQ(savedOnDisk("numTokens").asInt(), balance + 50);
    EXPECT_EQ(machine.shownBalance(), std::to_string(balance));
    EXPECT_EQ(played("winning_loop"), 1);
    EXPECT_FALSE(machine.spinButton().enabled());
    // Far enough for some coins to have landed but not the last. Ten coins for 50 tokens are worth
    // 5 each, so the shown balance stands at a multiple of 5 above the start.
    loop.runFor(2500);
    const int shownMidway = std::stoi(machine.shownBalance());
    EXPECT_GT(shownMidway, balance);
    EXPECT_LT(shownMidway, balance + 50);
    EXPECT_EQ((shownMidway - balance) % 5, 0);
    payOut();
    EXPECT_EQ(machine.shownBalance(), std::to_string(balance + 50));
    EXPECT_TRUE(machine.spinButton().enabled());
    EXPECT_EQ(played("cling"), 10);

    // No spins left: the notice, about a day to wait, and the lights alternate again.
    tap(machine.spinButton());
    loop.runFor(1000);
    ASSERT_NE(notice(machine), nullptr);
    EXPECT_EQ(machine.result(), nullptr);
    EXPECT_EQ(machine.lights().state(), Lights::MODE_ALTERNATING);
    EXPECT_EQ(storage().totalSpins, 3);
    EXPECT_FALSE(storage().isLotteryAvailable());
}

TEST_F(SlotMachineTest, ThePayTable) {
    // Each "first" pays 10 wherever it stands, so one, two or three give 10, 20 or 30. The other
    // symbols pay just for three of a kind; a pair of them gives 0.
    const std::pair<Result, int32_t> cases[] = {
        {{"first", "first", "first"}, 30},  {{"second", "second", "second"}, 20},
        {{"third", "third", "third"}, 50},  {{"fourth", "fourth", "fourth"}, 100},
        {{"first", "second", "third"}, 10}, {{"fourth", "first", "first"}, 20},
        {{"second", "third", "fourth"}, 0}, {{"second", "second", "fourth"}, 0},
    };
    for (const auto& [line, pay] : cases)
        EXPECT_EQ(SlotMachine::payFor(line), pay) << line[0] << line[1] << line[2];
}

TEST_F(SlotMachineTest, RandomResultsFromTheFourthSpinFollowTheOdds) {
    std::map<int32_t, int> pays;
    constexpr int kDraws = 6000;
    // The argument is the number of spins already made; 3 + i % 5 runs from 3 to 7 and so stays
    // clear of the fixed first three.
    for (int i = 0; i < kDraws; ++i)
        ++pays[SlotMachine::payFor(SlotMachine::getRandomResult(3 + i % 5))];
    // 15 % each for three of a kind, a sixth of the half for one, two or three stars, 5 % loss.
    EXPECT_NEAR(pays[0] / double(kDraws), 0.05, 0.015);
    // For a share of 0.15 over 6000 draws the standard deviation is about 0.0046, so a tolerance
    // of 0.02 leaves more than four of them.
    EXPECT_NEAR(pays[50] / double(kDraws), 0.15, 0.02);
    EXPECT_NEAR(pays[100] / double(kDraws), 0.15, 0.02);
    EXPECT_NEAR(pays[10] / double(kDraws), 0.5 / 3, 0.02);
    EXPECT_NEAR(pays[30] / double(kDraws), 0.5 / 3, 0.02);
    // Three "second" and two stars both pay 20.
    EXPECT_NEAR(pays[20] / double(kDraws), 0.15 + 0.5 / 3, 0.025);
    // The first two lifetime spins lose, whatever the source gives; the third pays 50.
    for (double r : {0.0, 0.5, 0.999}) {
        UiFixture::random(r);
        EXPECT_TRUE(losing(SlotMachine::getRandomResult(0)));
        EXPECT_TRUE(losing(SlotMachine::getRandomResult(1)));
        EXPECT_EQ(SlotMachine::getRandomResult(2), (Result{"third", "third", "third"}));
        SlotMachine::getRandomResult(5);
    }
}

TEST_F(SlotMachineTest, ClosingDuringTheCoinFlightKeepsThePayAndOthersClockEntries) {
    // Two counted spins make the next one the third, which is sure to win 50.
    storage().addSpin();
    storage().addSpin();
    const int32_t balance = Root::numTokens();
    bool outsideCalled = false;
    // Stands for work that others put on the shared clock: closing the machine must remove its own
    // entries and leave this one to fire after 30 seconds.
    clock().delayedCall([&] { outsideCalled = true; }, 30);
    auto& machine = open();
    tap(machine.spinButton());
    loop.runFor(5000);
    EXPECT_EQ(Root::numTokens(), balance + 50);
    const size_t entries = clock().size();
    tap(*machine.getChildByName("closeBtn"));
    loop.runFrames(3);
    EXPECT_EQ(screen(), MainMenu::CLASS_NAME);
    EXPECT_LT(clock().size(), entries);
    EXPECT_EQ(savedOnDisk("numTokens").asInt(), balance + 50);
    EXPECT_EQ(Root::numTokens(), balance + 50);
    loop.runFor(30000);
    EXPECT_TRUE(outsideCalled);
}

TEST_F(SlotMachineTest, SpinsLeftCarryOverAndANewSetComesAfterTheWait) {
    {
        auto& machine = open();
        spin(machine);
        machine.close();
        loop.runFrames(3);
    }
    EXPECT_EQ(screen(), MainMenu::CLASS_NAME);
    {
        auto& machine = open();
        EXPECT_EQ(machine.shownSpins(), "2");
        spin(machine);
        machine.close();
        loop.runFrames(3);
    }
    EXPECT_TRUE(savedOnDisk("loterryAvailDate").isNull());
    {
        auto& machine = open();
        EXPECT_EQ(machine.shownSpins(), "1");
        spin(machine);
        payOut();
        // Left open past the wait, the screen still answers with the notice.
        waitADay();
        tap(machine.spinButton());
        loop.runFor(500);
        EXPECT_NE(notice(machine), nullptr);
        machine.close();
        loop.runFrames(3);
    }
    // The set is renewed by opening the screen after the wait; the machine that stayed open still
    // refused.
    auto& machine = open();
    EXPECT_EQ(machine.shownSpins(), "3");
}

TEST_F(SlotMachineTest, TheDailyNotificationIsAskedForOnlyInsideTheHost) {
    std::vector<platform::value::List> asked;
    auto facade = platform::value::Value::record();
    facade.set("scheduleLocalNotification",
               platform::value::Value(platform::value::Function([&](const auto& args) {
                   asked.push_back(args);
                   return platform::value::Value();
               })));
    dazavirov::DAZaviROV::wrapperAPI = facade;
    {
        auto& machine = open();
        for (int k = 0; k < 3; ++k)
            spin(machine);
        machine.close();
        loop.runFrames(3);
    }
    // The facade was installed during this whole set, so its presence alone must not trigger a
    // request.
    EXPECT_TRUE(asked.empty());
    waitADay();
    root()->loadPageByID("mainMenu");
    loop.runFrames(3);
    dazavirov::DAZaviROV::create(stage(), "com.tembrik.test");
    engine->gameInsideQMWrapper = true;
    auto& machine = open();
    for (int k = 0; k < 3; ++k)
        spin(machine);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0].size(), 3u);
    // The host takes the delay in seconds: 86400000 ms / 1000 = 86400.
    EXPECT_EQ(asked[0][0].asNumber(), 86400);
    EXPECT_EQ(asked[0][1].asText(), "Daily Reward!");
    EXPECT_EQ(asked[0][2].asText(), "Spin the wheels to earn your free coins!");
    engine->gameInsideQMWrapper = false;
}

}  // namespace
}  // namespace hidden_objects::screens
