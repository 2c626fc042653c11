/*
 * Builds and runs the result panel once a level has ended. The work starts when the overlay
 * reaches the stage: onAdded() stores the result, pays the coins, lays out the panel from top to
 * bottom, and then starts the sound, a video or ad, and the coin count-up. The order matters,
 * because the layout shows values that the earlier steps set. Buttons that leave go through
 * closeAnd(), which removes the overlay before it calls back; onRemoved() then undoes what was
 * hooked into the root.
 */
#include "hidden_objects/overlays/GameOverOverlay.h"

#include "hidden_objects/AdController.h"
#include "hidden_objects/Config.h"
#include "hidden_objects/Engine.h"
#include "hidden_objects/LocalStorage.h"
#include "hidden_objects/Root.h"
#include "hidden_objects/SoundManager.h"
#include "hidden_objects/ui/ThreeStarsRatingGFX.h"
#include "hidden_objects/ui/buttons/MenuButton.h"
#include "hidden_objects/ui/coins/CoinCounter.h"
#include "hidden_objects/ui/colors/ColorScheme.h"
#include "hidden_objects/ui/level/LevelRules.h"
#include "hidden_objects/utils/DebugOutput.h"
#include "hidden_objects/utils/DrawUtils.h"
#include "hidden_objects/utils/IntConversion.h"
#include "platform/gpu/Quad.h"

namespace hidden_objects::overlays {

using ui::buttons::MenuButton;
using ui::coins::CoinCounter;
using utils::toInt32;

namespace {
constexpr double kPanelTop = 0.09;
constexpr double kSpacer = 85;
constexpr double kTitleSize = 52;
constexpr double kStarsHeight = 54;
constexpr double kScoreSize = 30;
constexpr double kCoinRowGap = 44;
constexpr double kButtonGap = 24;
constexpr double kButtonHeight = 60;
constexpr double kButtonSpacing = 8;
constexpr double kButtonWidthShare = 0.64;
constexpr double kShadeAlpha = 0.7;
constexpr double kPanelAlpha = 0.9;
constexpr int kAfterLevelAd = 2;
constexpr double kButtonLabel = 35;

// Turns a design size into whole stage units: with a SCALE of 2, the 85 unit spacer becomes 170.
int scaled(double units) {
    return toInt32(units * Engine::SCALE);
}
}  // namespace

GameOverOverlay::GameOverOverlay(std::function<void(bool)> callback,
                                 std::function<void()> onMainMenu, int32_t score, bool won,
                                 int32_t currentLevel)
    : score(score),
      won(won),
      currentLevel(currentLevel),
      callback(std::move(callback)),
      onMainMenu(std::move(onMainMenu)) {
    setName("GameOverOverlay");
    // Without an engine the 480 by 800 defaults from the header stay in force.
    if (Engine::inst) {
        wid = toInt32(Engine::inst->wid);
        hei = toInt32(Engine::inst->hei);
    }
    listeners_ += addEventListener(ADDED_TO_STAGE, [this](auto&) { onAdded(); });
    listeners_ += addEventListener(REMOVED_FROM_STAGE, [this](auto&) { onRemoved(); });
}

// An overlay that is destroyed without having left the stage still has to drop its delayed call.
GameOverOverlay::~GameOverOverlay() {
    countUpCall_.cancel();
}

// Returns null outside campaign mode, without a root, and for an index outside the level list. The
// pointer leads into the root's own list, so writing through it changes the campaign data itself.
vo::LevelVO* GameOverOverlay::record() const {
    if (!Config::getInstance().levelsMapMode || !Root::inst || currentLevel < 0 ||
        size_t(currentLevel) >= Root::inst->mapLevels_arr.size())
        return nullptr;
    return &Root::inst->mapLevels_arr[size_t(currentLevel)];
}

// Without a root the free game flag decides alone; with one, both settings have to be on.
bool GameOverOverlay::coinsOn() const {
    return Engine::isFreeGame && (!Root::inst || Root::inst->useCoins);
}

void GameOverOverlay::onAdded() {
    // Adding the overlay to a stage a second time must not record the result or pay the coins
    // again.
    if (built_)
        return;
    built_ = true;
    if (Root::inst) {
        // The back key is ignored while the result is shown.
        previousBackHandler_ = Root::inst->onBackButtonPressed;
        Root::inst->onBackButtonPressed = [] {};
    }
    trainingMode = Root::TRAINING_MODE;
    // Read before the payment, because the total row starts at the old balance and counts up. With
    // 100 saved and 20 earned it first shows 100, and the delayed animation adds the 20.
    balanceBefore = Root::numTokens();
    {
        // The record and the coins belong together: one write for both.
        std::optional<LocalStorage::Batch> batch;
        // The batch is optional because there may be no storage. It ends with this block, after
        // both the record and the balance have been set.
        if (Root::inst && Root::inst->storage)
            batch.emplace(*Root::inst->storage);
        recordResult();
        if (coinsOn()) {
            tokensEarned = ui::level::tokensEarned(score);
            if (!paid_) {
                paid_ = true;
                Root::setNumTokens(balanceBefore + tokensEarned);
            }
        }
    }
    utils::log("Level result: score " + std::to_string(score) + ", best " +
               std::to_string(highScore) + (isHighScore ? " (new)" : "") + ", stars " +
               std::to_string(record() ? record()->stars : 0) + ", coins earned " +
               std::to_string(tokensEarned) + ", total " + std::to_string(Root::numTokens()));
    // Has to follow the recording and the payment, since the rows print highScore, isHighScore and
    // tokensEarned.
    createContent();
    auto* sound = SoundManager::inst;
    // No result sound is played while the game runs inside the configurator.
    if (sound && !(Root::inst && Root::inst->gameInsideConfigurator)) {
        if (won)
            sound->playGameOverWon();
        else
            sound->playGameOverFail();
    }
    if (Root::inst && Root::inst->gameInsideQMWrapper) {
        // The reward video starts by itself only if the config doesn't offer it as a button. In
        // all other cases the after-level ad is tried; show() comes before the coin test, so the
        // ad doesn't depend on coins, only the listener for awarded coins does.
        if (coinsOn() && isRewardedVideoAvailable && !Config::getInstance().ad_useAdVideoButtons) {
            utils::log("Show Reward video");
            playRewardVideo();
        } else if (AdController::show(kAfterLevelAd) && coinsOn()) {
            rootListeners_ += Root::inst->addEventListener(Root::COINS_AWARDED, [this](auto& e) {
                if (totalCoinsCounter)
                    totalCoinsCounter->showCoinsRewardAnim(int32_t(e.data()["value"].asNumber()));
            });
        }
    }
    if (coinsOn() && tokensEarned > 0) {
        if (auto* loop = platform::runtime::RunLoop::current()) {
            // The delayed call holds only a weak reference to alive_ and tests it before it
            // touches this, so it does nothing once the overlay is gone.
            std::weak_ptr<bool> alive = alive_;
            countUpCall_ = loop->callLater(COUNT_UP_DELAY_MS, [this, alive] {
                if (!alive.expired() && totalCoinsCounter)
                    totalCoinsCounter->showCoinsRewardAnim(tokensEarned);
            });
        }
    }
}

// Campaign levels write into their record, and bonus levels leave theirs unchanged. Without a
// record, storage makes the comparison and supplies the best score. The campaign's stars are read
// here, not worked out, so they must be set before the overlay is added.
void GameOverOverlay::recordResult() {
    auto* storage = Root::inst ? Root::inst->storage : nullptr;
    if (auto* vo = record()) {
        isBonusLevel = vo->playmode == Root::GAME_MODE_BONUS;
        if (!isBonusLevel) {
            // The record is unsigned, so a negative score is stored as 0; a plain cast would turn
            // -5 into 4294967291.
            vo->score = uint32_t(std::max(0, score));
            // Only a higher score counts as new: 500 against a best of 500 leaves isHighScore
            // false.
            if (vo->highScore < vo->score) {
                vo->highScore = vo->score;
                isHighScore = true;
            }
            highScore = int32_t(vo->highScore);
            if (vo->stars > vo->highStars)
                vo->highStars = vo->stars;
            if (storage)
                storage->saveMapLevels(Root::inst->mapLevels_arr);
        }
    } else if (storage) {
        isHighScore = storage->isHighscore(currentLevel, score);
        highScore = storage->oldBestScore;
    }
    // Levels count from 0, so in a campaign of 30 levels the last one is 29.
    lastLevel = Config::getInstance().levelsMapMode
                    ? Root::inst && currentLevel == int32_t(Root::inst->mapLevels_arr.size()) - 1
                    : currentLevel == Root::NUM_LEVELS - 1;
    auto& config = Config::getInstance();
    // Unless all these conditions hold the flag stays false: no video starts by itself, and the
    // triple button is shown disabled.
    if (Root::inst && Root::inst->gameInsideQMWrapper && coinsOn() && config.lock_levels)
        isRewardedVideoAvailable = Root::inst->isRewardVideoAvailable();
}

void GameOverOverlay::createContent() {
    auto shade = std::make_shared<platform::gpu::Quad>(wid, hei, 0x000000);
    shade->setAlpha(kShadeAlpha);
    addChild(shade);
    // The panel is added ahead of the rows so that it is drawn behind them, but it gets its size
    // at the end, when nextY tells how far the rows reach. With top at 72, nextY at 600 and a
    // margin of 16, the height is 544.
    auto panel =
        std::make_shared<platform::gpu::Quad>(wid, hei, ui::colors::ColorScheme::overlay_bg_color);
    panel->setName("resultPanel");
    panel->setAlpha(kPanelAlpha);
    addChild(panel);
    const int top = toInt32(hei * kPanelTop);
    nextY = top + scaled(kSpacer);
    addTitle(trainingMode ? "Good Job!" : won ? "Level Complete!" : "Level Failed");
    if (record() && !isBonusLevel) {
        auto stars = std::make_shared<ui::ThreeStarsRatingGFX>(
            uint32_t(wid), uint32_t(scaled(kStarsHeight)), record()->stars);
        stars->setY(nextY);
        addChild(stars);
        nextY += scaled(kStarsHeight) + scaled(kButtonSpacing);
    }
    if (!isBonusLevel)
        addScoreLine();
    if (coinsOn())
        addCoinRows();
    nextY += scaled(kButtonGap);
    addButtons();
    const int margin = scaled(16);
    panel->setY(top);
    panel->setX(margin);
    panel->setWidth(wid - 2 * margin);
    panel->setHeight(std::max(1, nextY + margin - top));
}

void GameOverOverlay::addTitle(const std::string& text) {
    auto title = utils::DrawUtils::createTitleLabel(*this, 0, nextY, wid, text, scaled(kTitleSize));
    title->setName("resultTitle");
    nextY += toInt32(title->height()) + scaled(kButtonSpacing);
}

void GameOverOverlay::addScoreLine() {
    std::string line = "Score: " + std::to_string(score);
    line += isHighScore ? " - New Highscore!" : " / Best Score: " + std::to_string(highScore);
    auto label = utils::DrawUtils::createSmalLabel(*this, 0, nextY, wid, line, scaled(kScoreSize));
    label->setName("resultScore");
    nextY += toInt32(label->height()) + scaled(kButtonSpacing);
}

// Each row puts the caption in the left half and the counter in the right half, then moves nextY
// down. The counters are kept as members because the reward code changes them later.
void GameOverOverlay::addCoinRows() {
    auto row = [this](const std::string& caption, int32_t amount, const std::string& name) {
        const int h = scaled(kCoinRowGap);
        auto label = utils::DrawUtils::createSmalLabel(*this, 0, nextY, wid / 2.0, caption,
                                                       scaled(kScoreSize));
        label->setName(name + "Caption");
        auto counter = std::make_shared<CoinCounter>(amount);
        counter->setName(name);
        // Scales the counter so that its coin is as high as the row: a coin size of 88 in a row of
        // 44 gives 0.5.
        const double s = h / CoinCounter::COIN_SIZE;
        counter->setScale(s);
        counter->setX(wid / 2.0);
        counter->setY(nextY);
        addChild(counter);
        nextY += h + scaled(kButtonSpacing);
        return counter;
    };
    wonCoinsCounter = row("Coins Earned:", tokensEarned, "coinsEarned");
    totalCoinsCounter = row("Coins Total:", balanceBefore, "coinsTotal");
}

std::shared_ptr<MenuButton> GameOverOverlay::addButton(const std::string& name,
                                                       const std::string& label,
                                                       std::function<void()> onPress,
                                                       bool coinIcon) {
    const int w = toInt32(wid * kButtonWidthShare);
    const int h = scaled(kButtonHeight);
    // A configured share of 0 or less counts as 1. With a SCALE of 1, a share of 0.8 makes the 35
    // unit label 28.
    const double share = Config::getInstance().overlayButtonLabel;
    const double labelSize = kButtonLabel * Engine::SCALE * (share > 0 ? share : 1);
    auto button = std::make_shared<MenuButton>(w, h, label, labelSize, std::move(onPress), coinIcon,
                                               name != "3xBonus");
    button->setName(name);
    button->setX((wid - w) / 2);
    button->setY(nextY);
    addChild(button);
    menuBtns_arr.push_back(button);
    nextY += h + scaled(kButtonSpacing);
    return button;
}

// A lost level offers Try Again, a won one Continue in the campaign or Next Level in free play.
// Main Menu is added in free play only, won or lost. The order of these blocks is the order on
// screen, since addButton() places each button at nextY.
void GameOverOverlay::addButtons() {
    const bool campaign = Config::getInstance().levelsMapMode;
    // The inner function carries its own copy of the callback, so it doesn't need the overlay's
    // member after the removal.
    if (!won)
        addButton("tryAgain", "Try Again", [this] { closeAnd([cb = callback] { cb(false); }); });
    if (won && Config::getInstance().ad_useAdVideoButtons && coinsOn()) {
        // The label names the extra coins, not the new sum: 20 earned reads as "Earn 40", which
        // makes 60 altogether.
        tripleScoreButton = addButton(
            "3xBonus",
            "Earn <font color=\"#fedf39\">" + std::to_string(2 * tokensEarned) + "</font>",
            [this] { playRewardVideo(); }, true);
        tripleScoreButton->setEnabled(isRewardedVideoAvailable);
    }
    if (won && campaign)
        addButton("continue", "Continue", [this] { closeAnd([cb = callback] { cb(true); }); });
    if (won && !campaign)
        addButton("nextLevel", "Next Level", [this] { onNextLevel(); });
    if (!campaign)
        addButton("resultMainMenu", "Main Menu", [this] { closeAnd(onMainMenu); });
}

// Only the first press counts, so the caller gets one choice. The removal comes first, which lets
// onRemoved() put the old back key handler back before the caller opens its next screen.
void GameOverOverlay::closeAnd(std::function<void()> then) {
    if (closing_)
        return;
    closing_ = true;
    auto self = shared_from_this();
    removeFromParent(true);
    if (then)
        then();
}

void GameOverOverlay::onNextLevel() {
    const int next = currentLevel + 1;
    // Level numbers up to and including NUM_LEVELS_UNLOCKED are open: with 10 unlocked, going from
    // 9 to 10 passes and going from 10 to 11 is locked. Without coins the lock isn't checked here.
    if (!lastLevel && next > Root::NUM_LEVELS_UNLOCKED && coinsOn()) {
        // The coin unlock dialog is not part of this build; the level screen's own rule
        // then leads to the level list.
        if (Root::inst)
            Root::inst->unlockScreenInitiatorID = "levels";
        utils::log("Next level " + std::to_string(next) + " is locked");
    }
    closeAnd([cb = callback] { cb(true); });
}

void GameOverOverlay::playRewardVideo() {
    // Disabled before the video starts, so a second press can't ask for another one.
    if (tripleScoreButton)
        tripleScoreButton->setEnabled(false);
    if (!Root::inst)
        return;
    std::weak_ptr<bool> alive = alive_;
    // The video may end after the overlay has gone, so the callback tests alive_ before it uses
    // this. In that case the extra coins aren't added here.
    Root::inst->playRewardVideo(Root::VIDEO_TYPE_LEVEL, [this, alive] {
        if (!alive.expired())
            rewardTripleEarnings();
    });
}

// The level's coins were already paid in onAdded(), so only twice the amount is added. With 100
// before and 20 earned, the balance goes from 120 to 160 and the earned counter from 20 to 60.
void GameOverOverlay::rewardTripleEarnings() {
    const int32_t reward = 2 * (wonCoinsCounter ? wonCoinsCounter->amount() : tokensEarned);
    if (wonCoinsCounter)
        wonCoinsCounter->setAmount(wonCoinsCounter->amount() + reward);
    if (totalCoinsCounter)
        totalCoinsCounter->showCoinsRewardAnim(reward);
    Root::setNumTokens(Root::numTokens() + reward);
    if (tripleScoreButton)
        tripleScoreButton->setEnabled(false);
}

void GameOverOverlay::updateCoinsCount() {
    if (totalCoinsCounter && Root::inst && Root::inst->storage)
        totalCoinsCounter->setAmount(Root::inst->storage->numTokens);
}

// Cuts each tie that could call back into an overlay that is off the stage: the delayed count-up,
// the root listeners and the buttons.
void GameOverOverlay::onRemoved() {
    countUpCall_.cancel();
    rootListeners_.removeAll();
    for (auto& b : menuBtns_arr)
        b->clean();
    // built_ shows that onAdded() has run and saved the handler. Without this test an overlay that
    // was never built would replace the root's handler with an empty one.
    if (Root::inst && built_) {
        Root::inst->onBackButtonPressed = previousBackHandler_;
        previousBackHandler_ = nullptr;
    }
}

}  // namespace hidden_objects::overlays
