/*
 * Checks the hidden code reader by tapping left and right on the stage and watching what each
 * finished code sets off. The fixture puts one Secret on the root with a callback that counts
 * debug prints, and enter() turns a string into timed taps. Time moves only as the loop is run, so
 * gaps are exact. A pause longer than half a second clears the sequence, which is why the cases
 * run the loop before they enter a code.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/utils/Secret.h"
#include "ui/UiFixture.h"

namespace hidden_objects::utils {
namespace {

using testing_support::UiFixture;

/// A Secret on the stage, with the taps spaced as a case asks. The main menu's own Secret is
/// taken away, so that the taps reach only this one.
struct SecretTest : UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        if (auto menu = std::dynamic_pointer_cast<platform::gpu::DisplayObjectContainer>(
                root()->currentScreen)) {
            // Runs from the last child down, so a removal does not shift the children still to be
            // looked at.
            for (int i = menu->numChildren() - 1; i >= 0; --i)
                if (dynamic_cast<Secret*>(menu->getChildAt(i)))
                    menu->removeChildAt(i, true);
        }
        // The flag is static and outlives the Secret, so it is cleared before and after each case.
        Secret::cheat = false;
        secret = std::make_shared<Secret>([this] { ++debugPrints; });
        root()->addChild(secret);
    }
    void TearDown() override {
        secret->removeFromParent(true);
        Secret::cheat = false;
        UiFixture::TearDown();
    }
    /// Taps the code's letters, each gapMs after the one before began.
    void enter(const std::string& code, double gapMs = 100) {
        // Began and Ended come at the same loop time, so gapMs is the whole distance from one tap
        // to the next.
        for (char c : code) {
            const double x = c == 'L' ? 50 : 430;
            stage().handleTouch(1, platform::gpu::TouchPhase::Began, x, 700);
            stage().handleTouch(1, platform::gpu::TouchPhase::Ended, x, 700);
            loop.runFor(gapMs);
        }
    }
    std::shared_ptr<Secret> secret;
    int debugPrints = 0;
};

TEST_F(SecretTest, ACodeHoldsWhileTapsFollowWithinHalfASecond) {
    struct Case {
        double gapMs;
        int prints;
    };
    // 500 ms still holds the sequence and 501 breaks it, so the limit itself is included. The last
    // case shows that a broken run does not spoil the next one.
    for (const Case c : {Case{500, 1}, Case{501, 0}, Case{100, 1}}) {
        SCOPED_TRACE(c.gapMs);
        debugPrints = 0;
        loop.runFor(1000);
        enter(Secret::CODE_DEBUG, c.gapMs);
        EXPECT_EQ(debugPrints, c.prints);
    }
}

TEST_F(SecretTest, AWrongTapSpoilsTheSequenceUntilAPause) {
    loop.runFor(1000);
    // One letter too many in front: the code must match from the start of the sequence, not just
    // at its end.
    enter("L" + std::string(Secret::CODE_DEBUG));
    EXPECT_EQ(debugPrints, 0);
    // Forty more taps without a pause must not let the stored sequence grow past the length of the
    // reset code.
    enter(std::string(40, 'L'));
    EXPECT_LE(secret->code().size(), std::string(Secret::CODE_RESET).size()) << "capped";
    loop.runFor(600);
    enter(Secret::CODE_DEBUG);
    EXPECT_EQ(debugPrints, 1);
}

TEST_F(SecretTest, TheFinaleCodeSendsCompleteUpTheTree) {
    int completes = 0;
    auto listener = root()->addEventListener("complete", [&](auto&) { ++completes; });
    loop.runFor(1000);
    enter(Secret::CODE_FINALE);
    EXPECT_EQ(completes, 1);
}

TEST_F(SecretTest, TheWipeAndTheCheatActOnlyUnderTheDebugFlag) {
    auto& storage = LocalStorage::getInstance(Root::GAME_ID);
    // The cheat flag is not cleared between the rounds, so the round without debug goes first and
    // must find it still false.
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        root()->debug = debug;
        Root::setNumTokens(77);
        // Wins are compared as a difference, as the sound count carries on from round to round.
        // With debug on, the two codes together add two; without it they add none and the 77
        // tokens stay.
        const int wins = played("gameOverWon");
        loop.runFor(1000);
        enter(Secret::CODE_CHEAT);
        loop.runFor(1000);
        enter(Secret::CODE_RESET);
        EXPECT_EQ(Secret::cheat, debug);
        EXPECT_EQ(storage.numTokens == 77, !debug);
        EXPECT_EQ(played("gameOverWon") - wins, debug ? 2 : 0);
    }
}

TEST_F(SecretTest, TheSecretStopsListeningWhenItLeaves) {
    secret->removeFromParent();
    loop.runFor(1000);
    enter(Secret::CODE_DEBUG);
    EXPECT_EQ(debugPrints, 0);
    // Put back on the root so that TearDown() has a parent to remove it from.
    root()->addChild(secret);
}

}  // namespace
}  // namespace hidden_objects::utils
