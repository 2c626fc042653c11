/*
 * Builds the end-of-level panel and settles the level while doing so: the constructor calls
 * setup(), which runs createContent(), and that records the score, lays the panel out from top to
 * bottom, asks the host for adverts and pays the coins. nextY is the shared cursor of the layout,
 * so the order of the add calls is the order on screen. The player's choice leaves through
 * closeAnd(), which takes the panel off before it runs the caller's callback. A video reward may
 * arrive after that, so it checks resultShown_ before it touches the panel.
 */
#include "game/hidden_objects/overlays/GameOverOverlay.h"

#include <optional>

#include "game/hidden_objects/AdController.h"
#include "game/hidden_objects/AdDummy.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/overlays/unlock/TokensLevelUnlock.h"
#include "game/hidden_objects/ui/ThreeStarsRatingGFX.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "game/hidden_objects/ui/coins/CoinCounter.h"
#include "game/hidden_objects/ui/level/LevelRules.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "game/hidden_objects/vo/LevelVO.h"
#include "platform/tween/Ease.h"

namespace hidden_objects::overlays {

using platform::gpu::DisplayObject;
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
constexpr double kButtonWidthShare = 0.8;
constexpr int32_t kAdY = 30;
constexpr int kAfterLevelAd = 2;
// What the host's opt-in and result panels show for the triple-coins video.
constexpr const char* kVideoType = "achievement";
constexpr const char* kVideoTitle = "Level Complete";
constexpr const char* kVideoOffer = "3x coins earned";
constexpr const char* kVideoConfirmation = "3x coins earned!";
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
    // Recording and payment happen inside this call, so constructing the overlay is enough to
    // settle the level, whether or not it is ever put on a stage.
    setup(toInt32(hei * kPanelTop));
    if (sound_mgr && !gameInsideConfigurator) {
        if (won)
            sound_mgr->playGameOverWon();
        else
            sound_mgr->playGameOverFail();
    }
    animateIn();
}

GameOverOverlay::~GameOverOverlay() {
    // cleanUp() runs when the panel leaves the stage; a panel dropped without being shown may
    // still have the count-up from payCoins() waiting.
    countUpCall_.cancel();
}

// Null in free play, without a Root or for an index outside the map, so callers test it first. The
// pointer leads into mapLevels_arr itself: writes through it change the campaign record, and it
// must not be kept across a change to the size of that vector.
vo::LevelVO* GameOverOverlay::record() const {
    if (!levelsMapMode || !rootInst || currentLevel < 0 ||
        size_t(currentLevel) >= rootInst->mapLevels_arr.size())
        return nullptr;
    return &rootInst->mapLevels_arr[size_t(currentLevel)];
}

bool GameOverOverlay::coinsOn() const {
    return Engine::isFreeGame && useCoins;
}

void GameOverOverlay::createContent() {
    // The record and the coins belong together: one write for both.
    std::optional<LocalStorage::Batch> batch;
    if (storage)
        batch.emplace(*storage);
    trainingMode = Root::TRAINING_MODE;
    // Read before payCoins() raises the balance: the total counter starts from this value and the
    // count-up then adds the level's coins to it.
    balanceBefore = Root::numTokens();
    // Has to run before the layout, which reads the fields it sets: isBonusLevel, isHighScore,
    // highScore and isRewardedVideoAvailable.
    recordResult();
    if (coinsOn())
        tokensEarned = ui::level::tokensEarned(score);
    utils::qmtrace("Level result: score " + std::to_string(score) + ", best " +
                   std::to_string(highScore) + (isHighScore ? " (new)" : "") + ", stars " +
                   std::to_string(record() ? record()->stars : 0) + ", coins earned " +
                   std::to_string(tokensEarned) + ", total " +
                   std::to_string(balanceBefore + tokensEarned));

    // Room at the top of the panel for the host's advert box.
    const int32_t spacer = toInt32(kSpacer * scaleFactor);
    auto adRoom = std::make_shared<AdDummy>(wid, spacer, 0);
    adRoom->setName("adRoom");
    adRoom->setY(nextY);
    contentLevel->addChild(adRoom);
    nextY += spacer;
    addTitle();
    if (record() && !isBonusLevel) {
        const int32_t h = toInt32(kStarsHeight * scaleFactor);
        auto stars =
            std::make_shared<ui::ThreeStarsRatingGFX>(uint32_t(wid), uint32_t(h), record()->stars);
        stars->setY(nextY);
        contentLevel->addChild(stars);
        nextY += h + vMargin;
    }
    if (!isBonusLevel)
        addScoreLine();
    if (coinsOn())
        addCoinRows();
    nextY += toInt32(kButtonGap * scaleFactor);
    addButtons();
    useHostServices();
    payCoins();
}

void GameOverOverlay::recordResult() {
    if (auto* vo = record()) {
        isBonusLevel = vo->playmode == Root::GAME_MODE_BONUS;
        if (!isBonusLevel) {
            // The score in the record is unsigned, so a result of -5 is stored as 0 instead of
            // wrapping to a huge number.
            vo->score = uint32_t(std::max(0, score));
            if (vo->highScore < vo->score) {
                vo->highScore = vo->score;
                isHighScore = true;
            }
            highScore = int32_t(vo->highScore);
            if (vo->stars > vo->highStars)
                vo->highStars = vo->stars;
            if (storage)
                storage->saveMapLevels(rootInst->mapLevels_arr);
        }
    } else if (storage) {
        // Reached in free play, and also for a campaign index that has no record.
        isHighScore = storage->isHighscore(currentLevel, score);
        highScore = storage->oldBestScore;
    }
    // Level indices start at 0: with 20 levels the last is 19.
    lastLevel = levelsMapMode
                    ? rootInst && currentLevel == int32_t(rootInst->mapLevels_arr.size()) - 1
                    : currentLevel == Root::NUM_LEVELS - 1;
    // Stays false unless all four conditions hold, which leaves the video button disabled and
    // keeps the automatic video from starting.
    if (gameInsideQMWrapper && coinsOn() && config->lock_levels && rootInst)
        isRewardedVideoAvailable = rootInst->isRewardVideoAvailable(
            kVideoType, kVideoTitle, kVideoOffer, kVideoConfirmation);
}

void GameOverOverlay::addTitle() {
    const std::string text = trainingMode ? "Good Job!" : won ? "Level Complete!" : "Level Failed";
    auto title = utils::DrawUtils::createTitleLabel(*contentLevel, 0, nextY, wid, text,
                                                    kTitleSize * scaleFactor);
    title->setName("resultTitle");
    // The values are starting points: with wid 480 a title at x 0 enters from -480 and slides to
    // its place.
    usedTeens_arr.push_back(fromTween(
        title, {property(title, &DisplayObject::x, &DisplayObject::setX, title->x() - wid),
                property(title, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}));
    nextY += toInt32(title->height()) + vMargin;
}

void GameOverOverlay::addScoreLine() {
    std::string line = "Score: " + std::to_string(score);
    line += isHighScore ? " - New Highscore!" : " / Best Score: " + std::to_string(highScore);
    auto label = utils::DrawUtils::createSmalLabel(*contentLevel, 0, nextY, wid, line,
                                                   kScoreSize * scaleFactor);
    label->setName("resultScore");
    const double h = label->height();
    usedTeens_arr.push_back(
        fromTween(label, {property(label, &DisplayObject::y, &DisplayObject::setY, label->y() - h),
                          property(label, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}));
    nextY += toInt32(h) + vMargin;
}

void GameOverOverlay::addCoinRows() {
    const int32_t gap = toInt32(kCoinRowGap * scaleFactor);
    wonCoinsCounter = addMoneyLabel("Coins Earned:", tokensEarned, nextY);
    wonCoinsCounter->setName("coinsEarned");
    // Starts at the old balance although the new one is saved straight away: with 100 before and
    // 20 earned it shows 100, then counts up to 120.
    totalCoinsCounter = addMoneyLabel("Coins Total:", balanceBefore, nextY + gap);
    totalCoinsCounter->setName("coinsTotal");
    for (const auto& counter : {wonCoinsCounter, totalCoinsCounter})
        usedTeens_arr.push_back(fromTween(
            counter,
            {property(counter, &DisplayObject::x, &DisplayObject::setX, counter->x() + wid)},
            platform::tween::Ease::backOut));
    nextY += 2 * gap;
}

std::shared_ptr<MenuButton> GameOverOverlay::addButton(const std::string& name,
                                                       const std::string& label,
                                                       std::function<void()> onPress,
                                                       bool coinIcon) {
    // With wid 500, margin is 50 and contentWid 400, so w is 320 and the button sits at x 90,
    // centred on the full width.
    const int32_t w = toInt32(contentWid * kButtonWidthShare);
    const int32_t h = toInt32(kButtonHeight * scaleFactor);
    auto button = std::make_shared<MenuButton>(
        w, h, label, buttonLabelSize, whileAlive(std::move(onPress)), coinIcon, name != "3xBonus");
    button->setName(name);
    button->setX((wid - w) / 2);
    button->setY(nextY);
    contentLevel->addChild(button);
    menuBtns_arr.push_back(button);
    nextY += h + toInt32(kButtonSpacing * scaleFactor);
    return button;
}

// A lost level offers a retry and a won one the way on; Main Menu is added in free play whatever
// the result. The callback receives false to retry and true to go on.
void GameOverOverlay::addButtons() {
    if (!won)
        addButton("tryAgain", "Try Again", [this] { closeAnd([cb = callback] { cb(false); }); });
    if (won && config->ad_useAdVideoButtons && coinsOn()) {
        // payCoins() pays one share anyway, so the offer is the other two: 20 coins earned read as
        // "Earn 40".
        tripleScoreButton = addButton(
            "3xBonus",
            "Earn <font color=\"#fedf39\">" + std::to_string(2 * tokensEarned) + "</font>",
            [this] { playRewardVideo(); }, true);
        tripleScoreButton->setEnabled(isRewardedVideoAvailable);
    }
    if (won && levelsMapMode)
        addButton("continue", "Continue", [this] { closeAnd([cb = callback] { cb(true); }); });
    if (won && !levelsMapMode)
        addButton("nextLevel", "Next Level", [this] { onNextLevel(); });
    if (!levelsMapMode)
        addButton("resultMainMenu", "Main Menu", [this] { closeAnd(onMainMenu); });
}

void GameOverOverlay::showAdd() {
    show250Ad(kAdY);
}

void GameOverOverlay::useHostServices() {
    if (!gameInsideQMWrapper)
        return;
    showAdd();
    // The video starts by itself only where the config has no video buttons; the return then skips
    // the after-level advert.
    if (coinsOn() && isRewardedVideoAvailable && !config->ad_useAdVideoButtons) {
        utils::log("Show Reward video");
        playRewardVideo();
        return;
    }
    if (AdController::show(kAfterLevelAd) && coinsOn() && rootInst) {
        // The award only moves the counter here; this listener does not set the balance. It holds
        // a bare this, so cleanUp() removes it.
        rootListeners_ += rootInst->addEventListener(Root::COINS_AWARDED, [this](auto& e) {
            if (totalCoinsCounter)
                totalCoinsCounter->showCoinsRewardAnim(int32_t(e.data()["value"].asNumber()));
        });
    }
}

void GameOverOverlay::payCoins() {
    if (!coinsOn() || paid_)
        return;
    paid_ = true;
    if (tokensEarned > 0) {
        // Without a run loop only the count-up is missed; the balance below is still saved.
        if (auto* loop = platform::runtime::RunLoop::current())
            countUpCall_ =
                loop->callLater(COUNT_UP_DELAY_MS, whileAlive([this] {
                                    if (totalCoinsCounter)
                                        totalCoinsCounter->showCoinsRewardAnim(tokensEarned);
                                }));
    }
    // The saved balance is right before the count-up has run.
    Root::setNumTokens(balanceBefore + tokensEarned);
}

void GameOverOverlay::closeAnd(std::function<void()> then) {
    // The first choice wins: a second press while the panel leaves is ignored, so only one
    // callback runs.
    if (closing_)
        return;
    closing_ = true;
    // Removal leads to cleanUp() and may drop the last outside reference; self keeps the object
    // until then() has returned.
    auto self = shared_from_this();
    removeFromParent(true);
    if (then)
        then();
}

void GameOverOverlay::onNextLevel() {
    const int32_t next = currentLevel + 1;
    // next is a 0-based index. With NUM_LEVELS_UNLOCKED at 5, going from 4 to 5 passes at once and
    // going from 5 to 6 needs an unlock. The unlock panel is added to the parent, so without one
    // the player simply goes on.
    if (lastLevel || next <= Root::NUM_LEVELS_UNLOCKED || !coinsOn() || !parent()) {
        closeAnd([cb = callback] { cb(true); });
        return;
    }
    utils::qmtrace("Next level " + std::to_string(next + 1) + " is locked: offering its unlock");
    if (rootInst)
        rootInst->unlockScreenInitiatorID = "levels";
    std::optional<vo::LevelVO> level;
    if (rootInst && size_t(next) < rootInst->mapLevels_arr.size())
        level = rootInst->mapLevels_arr[size_t(next)];
    auto unlock = std::make_shared<unlock::TokensLevelUnlock>(
        whileAlive([this] { onUnlockClosed(); }), std::move(level));
    parent()->addChild(unlock);
}

void GameOverOverlay::onUnlockClosed() {
    // Closing the unlock panel without buying leaves the result up, and a later choice is still
    // accepted because closing_ has not been set.
    if (unlock::TokensGenericUnlock::lastUserAction != unlock::TokensGenericUnlock::USER_ACTION_BUY)
        return;
    // The unlock panel is still leaving the stage: the level goes on after it has gone.
    if (auto* loop = platform::runtime::RunLoop::current())
        afterUnlockCall_ =
            loop->callLater(0, whileAlive([this] { closeAnd([cb = callback] { cb(true); }); }));
}

void GameOverOverlay::playRewardVideo() {
    if (tripleScoreButton)
        tripleScoreButton->setEnabled(false);
    if (!rootInst)
        return;
    // The reward is paid even when the result has closed meanwhile; only the counters are gone.
    std::weak_ptr<int> shown = resultShown_;
    // this is a bare pointer, used only while shown is alive. reward is copied at once because
    // tokensEarned may be gone by then; 20 coins earned give 40, added to whatever balance Root
    // holds at that moment.
    rootInst->playRewardVideo(Root::VIDEO_TYPE_LEVEL, [this, shown, reward = 2 * tokensEarned] {
        if (!shown.expired())
            rewardTripleEarnings();
        else
            Root::setNumTokens(Root::numTokens() + reward);
    });
}

void GameOverOverlay::rewardTripleEarnings() {
    // Read before the counter is raised: 20 gives a reward of 40, the earned counter goes to 60
    // and the total gains 40, on top of the 20 from payCoins().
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
    if (totalCoinsCounter && storage)
        totalCoinsCounter->setAmount(storage->numTokens);
}

void GameOverOverlay::cleanUp() {
    // Calls and listeners stop before the base class removes the children they would animate.
    // Cancelling the count-up loses no coins, since payCoins() has already saved them.
    countUpCall_.cancel();
    afterUnlockCall_.cancel();
    // From here a late video reward takes the branch that only raises the saved balance.
    resultShown_.reset();
    rootListeners_.removeAll();
    for (auto& b : menuBtns_arr)
        b->clean();
    remove250Ad();
    Overlay::cleanUp();
}

}  // namespace hidden_objects::overlays
