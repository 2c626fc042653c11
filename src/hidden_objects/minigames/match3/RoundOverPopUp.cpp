/*
 * Builds the result panel of a round from top to bottom and passes the player's choice on. The
 * running nextY places each block below the one before, so the order of the blocks in the code is
 * their order on the screen. In coin mode, building the content also pays the coins, so it must
 * happen once per round. A choice first removes the popup and then calls the receiver with the
 * action's name.
 */
#include "hidden_objects/minigames/match3/RoundOverPopUp.h"

#include "hidden_objects/AdController.h"
#include "hidden_objects/LocalStorage.h"
#include "hidden_objects/Root.h"
#include "hidden_objects/ui/buttons/MenuButton.h"
#include "hidden_objects/ui/coins/CoinCounter.h"
#include "hidden_objects/utils/DrawUtils.h"
#include "hidden_objects/utils/IntConversion.h"

namespace hidden_objects::minigames::match3 {

using utils::toInt32;

namespace {
// A share of the screen height: 1000 points put the panel at 150. The sizes below are multiplied
// by scaleFactor where they are used.
constexpr double kPanelTop = 0.15;
constexpr double kTitleSize = 38;
constexpr double kTextSize = 30;
constexpr double kButtonHeight = 64;
// The interstitial slot of the match-3 game.
constexpr int32_t kMatch3AdType = 3;
}  // namespace

RoundOverPopUp::RoundOverPopUp(int32_t score, Choice onSelected)
    : score(score), onSelected(std::move(onSelected)) {
    setName("RoundOverPopUp");
    setup(toInt32(hei * kPanelTop), true);
    animateIn();
    AdController::show(kMatch3AdType);
}

void RoundOverPopUp::createContent() {
    auto title = utils::DrawUtils::createTitleLabel(*contentLevel, margin, nextY, contentWid,
                                                    "Round complete!", kTitleSize * scaleFactor);
    title->setName("title");
    nextY += toInt32(title->height() + 2 * vMargin);

    std::string text = "Score: " + std::to_string(score);
    // Without a storage no highscore is claimed and the best score shows as 0.
    if (storage && storage->isMatch3Highscore(score))
        text += "\nNew Highscore!";
    else
        text += "\nYour Best Score: " + std::to_string(storage ? storage->oldBestMatch3Score : 0);
    auto scoreText = utils::DrawUtils::createTitleLabel(*contentLevel, margin, nextY, contentWid,
                                                        text, kTextSize * scaleFactor);
    scoreText->setName("scoreText");
    nextY += toInt32(scoreText->height() + vMargin);

    if (useCoins) {
        auto earned = addMoneyLabel("Coins Earned:", score, nextY);
        nextY += toInt32(earned->height() + vMargin);
        // The label is made with the total before payment. With 120 coins and a score of 30 it is
        // built with 120, the animation is given 30, and the stored total becomes 150. Paying
        // first would count the reward into the label's starting sum.
        playerCoins = addMoneyLabel("Coins Total:", Root::numTokens(), nextY);
        nextY += toInt32(playerCoins->height() + vMargin);
        // One coin per point here; a score of 0 or less pays nothing.
        if (score > 0) {
            playerCoins->showCoinsRewardAnim(score);
            Root::setNumTokens(Root::numTokens() + score);
        }
    } else {
        // Without coins a plain gap separates the score from the buttons.
        nextY += 2 * vMargin;
    }

    const int32_t h = toInt32(kButtonHeight * scaleFactor);
    // The action texts "playagain" and "menu" are what the receiver of the choice gets, so they
    // must match what it compares with.
    auto again = std::make_shared<ui::buttons::MenuButton>(
        contentWid, h, "Play Again", buttonLabelSize, whileAlive([this] { choose("playagain"); }));
    again->setName("playAgain");
    again->setX(margin);
    again->setY(nextY);
    contentLevel->addChild(again);
    nextY += h + vMargin;
    auto menu = std::make_shared<ui::buttons::MenuButton>(
        contentWid, h, "Back to menu", buttonLabelSize, whileAlive([this] { choose("menu"); }));
    menu->setName("backToMenu");
    menu->setX(margin);
    menu->setY(nextY);
    contentLevel->addChild(menu);
}

void RoundOverPopUp::choose(const std::string& action) {
    // Removal may drop the last reference to the popup, so self keeps it alive to the end of this
    // method. The callback runs last, when the popup has already left the tree and the receiver
    // can put something else in its place.
    auto self = shared_from_this();
    auto callback = onSelected;
    removeFromParent(true);
    if (callback)
        callback(action);
}

}  // namespace hidden_objects::minigames::match3
