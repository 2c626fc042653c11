/*
 * Builds the result panel of a memory round and passes the player's choice on. Texts, coin labels
 * and buttons are stacked through the running nextY, which each block moves on for the next, so a
 * button left out leaves no gap. In coin mode the reward is worked out from the score and added to
 * the player's total during the build, so building twice would pay twice. The chosen action
 * reaches the receiver after the popup has been removed, and at most once.
 */
#include "hidden_objects/minigames/pairs/RoundOverPopUp.h"

#include "hidden_objects/AdController.h"
#include "hidden_objects/Engine.h"
#include "hidden_objects/LocalStorage.h"
#include "hidden_objects/Root.h"
#include "hidden_objects/ui/buttons/MenuButton.h"
#include "hidden_objects/ui/coins/CoinCounter.h"
#include "hidden_objects/utils/DrawUtils.h"
#include "hidden_objects/utils/IntConversion.h"

namespace hidden_objects::minigames::pairs {

using utils::toInt32;

namespace {
constexpr double kPanelTop = 0.15;
constexpr double kTitleSize = 38;
constexpr double kTextSize = 30;
constexpr double kButtonHeight = 64;
}  // namespace

RoundOverPopUp::RoundOverPopUp(int32_t level, Choice onSelected, int32_t score, bool isLastLevel,
                               bool arcadeMode)
    : level(level),
      onSelected(std::move(onSelected)),
      score(score),
      isLastLevel(isLastLevel),
      arcadeMode(arcadeMode) {
    setName("RoundOverPopUp");
    // The score, level and mode flags are already set by the initializer list, so content built
    // from here on can read them.
    setup(toInt32(hei * kPanelTop), true);
    animateIn();
    AdController::show(AdController::AD_AFTER_PAIRS);
}

int32_t RoundOverPopUp::coinsFor(int32_t score) {
    // Integer division after adding 5 does the rounding: 14 gives 1, 15 gives 2, and 4 gives 0.
    // The test for 0 or less keeps a negative score from costing coins, as -15 would otherwise
    // give -1.
    return score <= 0 ? 0 : (score + 5) / 10;
}

void RoundOverPopUp::createContent() {
    auto title = utils::DrawUtils::createTitleLabel(*contentLevel, margin, nextY, contentWid,
                                                    "Round complete!", kTitleSize * scaleFactor);
    title->setName("title");
    nextY += toInt32(title->height() + 2 * vMargin);

    std::string text = "Score: " + std::to_string(score);
    // The comparison needs level and mode as well as the score, since best scores are kept apart
    // by them. Without a storage the second line shows 0.
    if (storage && storage->isPairsHighscore(level, score, arcadeMode))
        text += "\nNew Highscore!";
    else
        text += "\nYour Best Score: " + std::to_string(storage ? storage->oldBestPairsScore : 0);
    auto scoreText = utils::DrawUtils::createTitleLabel(*contentLevel, margin, nextY, contentWid,
                                                        text, kTextSize * scaleFactor);
    scoreText->setName("scoreText");
    nextY += toInt32(scoreText->height() + vMargin);

    if (Engine::isFreeGame) {
        const int32_t coins = coinsFor(score);
        auto earned = addMoneyLabel("Coins Earned:", coins, nextY);
        earned->setName("coinsEarned");
        nextY += toInt32(earned->height() + vMargin);
        // Made before the payment, so that the label starts from the old total and the animation
        // brings in the reward: a score of 87 with 50 coins starts at 50, adds 9 and stores 59.
        playerCoins = addMoneyLabel("Coins Total:", Root::numTokens(), nextY);
        nextY += toInt32(playerCoins->height() + vMargin);
        // Scores from 1 to 4 round to 0 coins: the labels are still shown, but nothing is animated
        // or paid.
        if (coins > 0) {
            playerCoins->showCoinsRewardAnim(coins);
            Root::setNumTokens(Root::numTokens() + coins);
        }
    } else {
        nextY += 2 * vMargin;
    }

    // The buttons depend on two separate flags: the last level drops the first one, arcade mode
    // the second, and the way back to the menu is there in either case.
    if (!isLastLevel)
        addButton("nextLevel", "Next Level", NEXT_LEVEL);
    if (!arcadeMode)
        addButton("changeDifficulty", "Change difficulty", DIFFICULTY);
    addButton("backToMenu", "Back to menu", MENU);
}

// The name identifies the button in the display tree, while the action is what the receiver gets;
// they can differ, as with "changeDifficulty" and "difficulty".
void RoundOverPopUp::addButton(const char* name, const std::string& label, const char* action) {
    const int32_t h = toInt32(kButtonHeight * scaleFactor);
    auto button = std::make_shared<ui::buttons::MenuButton>(
        contentWid, h, label, buttonLabelSize,
        whileAlive([this, a = std::string(action)] { choose(a); }));
    button->setName(name);
    button->setX(margin);
    button->setY(nextY);
    contentLevel->addChild(button);
    nextY += h + vMargin;
}

void RoundOverPopUp::choose(const std::string& action) {
    // Keeps the popup alive until the method returns, as removal may drop the last reference to
    // it.
    auto self = shared_from_this();
    // Taken out of the member so that a second choice finds nothing to call. The explicit null is
    // needed because a moved-from std::function is not guaranteed to be empty.
    auto callback = std::move(onSelected);
    onSelected = nullptr;
    removeFromParent(true);
    if (callback)
        callback(action);
}

}  // namespace hidden_objects::minigames::pairs
