/*
 * Lays out a round's result from top to bottom, with nextY as the shared cursor that each part
 * moves down by its own height. Building it also has effects: the score is recorded, earned coins
 * are paid and an advert is requested. A button press then removes the popup and hands its action
 * to the callback.
 */
#include "game/hidden_objects/minigames/RoundOverPopUp.h"

#include "game/hidden_objects/AdController.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "game/hidden_objects/ui/coins/CoinCounter.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"

namespace hidden_objects::minigames {

using utils::toInt32;

namespace {
constexpr double kPanelTop = 0.15;
constexpr double kTitleSize = 38;
constexpr double kTextSize = 30;
constexpr double kButtonHeight = 64;
}  // namespace

RoundOverPopUp::RoundOverPopUp(Round round, Choice onSelected)
    : round(std::move(round)), onSelected(std::move(onSelected)) {
    setName("RoundOverPopUp");
    setup(toInt32(hei * kPanelTop), true);
    animateIn();
    // The parameter of the same name has been moved from, so the member must be read here.
    AdController::show(this->round.adType);
}

void RoundOverPopUp::createContent() {
    // Clear of the panel's top frame, whose border grows with the screen.
    nextY += 2 * vMargin;
    auto title = utils::DrawUtils::createTitleLabel(*contentLevel, margin, nextY, contentWid,
                                                    "Round complete!", kTitleSize * scaleFactor);
    title->setName("title");
    nextY += toInt32(title->height() + 2 * vMargin);
    addScore();
    // Tests whether an amount is present, not its size: a round that paid 0 coins still shows both
    // coin lines.
    if (round.coins)
        addCoins(*round.coins);
    else
        nextY += 2 * vMargin;
    for (const auto& button : round.buttons)
        addButton(button);
}

void RoundOverPopUp::addScore() {
    std::string text = "Score: " + std::to_string(round.score);
    // recordScore must run before previousBest is read, because it is what leaves the older best
    // there. Without storage nothing is recorded and the best score shows as 0.
    if (storage && round.recordScore && round.recordScore(*storage))
        text += "\nNew Highscore!";
    else
        text += "\nYour Best Score: " +
                std::to_string(storage && round.previousBest ? storage->*round.previousBest : 0);
    auto scoreText = utils::DrawUtils::createTitleLabel(*contentLevel, margin, nextY, contentWid,
                                                        text, kTextSize * scaleFactor);
    scoreText->setName("scoreText");
    nextY += toInt32(scoreText->height() + vMargin);
}

void RoundOverPopUp::addCoins(int32_t coins) {
    auto earned = addMoneyLabel("Coins Earned:", coins, nextY);
    earned->setName("coinsEarned");
    nextY += toInt32(earned->height() + vMargin);
    // Built from the total before payment: with 100 tokens and 30 earned, the label is given 100,
    // the animation 30, and 130 is then stored.
    playerCoins = addMoneyLabel("Coins Total:", Root::numTokens(), nextY);
    nextY += toInt32(playerCoins->height() + vMargin);
    if (coins > 0) {
        playerCoins->showCoinsRewardAnim(coins);
        Root::setNumTokens(Root::numTokens() + coins);
    }
}

void RoundOverPopUp::addButton(const Button& button) {
    const int32_t h = toInt32(kButtonHeight * scaleFactor);
    auto shown = std::make_shared<ui::buttons::MenuButton>(
        contentWid, h, button.label, buttonLabelSize,
        whileAlive([this, action = button.action] { choose(action); }));
    shown->setName(button.name);
    shown->setX(margin);
    shown->setY(nextY);
    contentLevel->addChild(shown);
    nextY += h + vMargin;
}

void RoundOverPopUp::choose(std::string action) {
    // A copy: the removal drops the button whose callback holds the action.
    auto self = shared_from_this();
    // Taking the callback out of the member lets a second press during removal find nothing to
    // call. It runs last, when the popup is already gone from its parent.
    auto callback = std::move(onSelected);
    onSelected = nullptr;
    removeFromParent(true);
    if (callback)
        callback(action);
}

}  // namespace hidden_objects::minigames
