/*
 * Builds the grid of level thumbnails, pages it when the levels don't fit on one screen, and
 * animates the shown page in. The constructor lays out the title and an empty container, then
 * schedules the build, which depends on the title's position. Building runs page by page over one
 * running level index, after which timed steps pop and flash the thumbnails. A tap sends the level
 * out as an event or opens the unlock overlay. Delayed steps share a life token that cleanUp
 * replaces, which silences those still waiting.
 */
#include "game/hidden_objects/screens/LevelSelect.h"

#include <algorithm>
#include <cmath>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/overlays/Overlay.h"
#include "game/hidden_objects/overlays/unlock/TokensLevelUnlock.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "game/hidden_objects/utils/fx/FlashFX.h"
#include "game/hidden_objects/utils/fx/PopFX.h"
#include "game/hidden_objects/vo/LevelVO.h"
#include "platform/gpu/display/Quad.h"
#include "platform/tween/TweenClock.h"

namespace hidden_objects::screens {

using ui::LevelButton2;
using utils::toInt32;

namespace {

constexpr double kBuildDelayMs = 150;
constexpr double kCoinsUpDelayMs = 350;
constexpr double kSequencerStartMs = 20;
constexpr double kSequencerStepMs = 50;
constexpr int32_t kFlashAfterPops = 4;
constexpr double kPopSeconds = 0.5;
constexpr double kFlashSeconds = 0.6;
constexpr double kFlashBrightness = 0.9;
constexpr double kFallbackAspect = 1.5;

}  // namespace

// The order of the tests matters: the next level to buy is singled out before the general ranges.
// With both played values at 3, unlocked at 6 and buying on, levels 0 to 3 are UNLOCKED_PLAYED, 4
// is CAN_BE_UNLOCKED, 5 is LOCKED_UNPLAYED and those from 6 up are LOCKED.
std::string LevelSelect::levelState(int32_t i, int32_t shownPlayed, int32_t levelsPlayed,
                                    int32_t unlocked, bool buyable) {
    if (buyable && i == levelsPlayed + 1)
        return vo::LevelVO::CAN_BE_UNLOCKED;
    if (i <= shownPlayed)
        return vo::LevelVO::UNLOCKED_PLAYED;
    if (i < unlocked)
        return vo::LevelVO::LOCKED_UNPLAYED;
    return vo::LevelVO::LOCKED;
}

LevelSelect::LevelSelect() : MenuScreen(4, 0.85) {
    setName("LevelSelect");
    levelsPlayed = Root::LEVELS_PLAYED;
    _numberOfLevels = Root::NUM_LEVELS;
    if (rootInst)
        rootInst->createBG(true, -1, -1, -1, 0.8);
    auto title = utils::DrawUtils::createTitleLabel(*this, margin, toInt32(0.053 * hei), contentWid,
                                                    "Select level", titleFontSize);
    title->setName("title");
    // fittingThumbSize and the container's position both start from this edge, so it must be set
    // before the delayed build runs.
    gridTop_ = toInt32(title->y() + title->height());
    // Raises only the value used for display, so levels up to this number can be opened; the next
    // level to buy is still worked out from Root::LEVELS_PLAYED.
    if (gameInsideConfigurator)
        levelsPlayed = Root::NUM_LEVELS_UNLOCKED;
    reportLevelSelectScreen();
    auto catcher = std::make_shared<platform::gpu::Quad>(wid, hei, 0x000000);
    catcher->setAlpha(0);
    addChild(catcher);
    // Added after the transparent quad, so the thumbnails lie above it.
    levelSelectContainer = std::make_shared<platform::gpu::Sprite>();
    levelSelectContainer->setName("levelSelectContainer");
    addChild(levelSelectContainer);
    if (useCoins)
        later(kCoinsUpDelayMs, &LevelSelect::moveCoinsBtnUp);
    later(kBuildDelayMs, &LevelSelect::buildLevelThumbs);
    if (rootInst)
        rootInst->onBackButtonPressed = nullptr;
    auto* root = rootInst;
    // Captures the root rather than this, so going back doesn't depend on the screen still
    // existing.
    auto back = overlays::Overlay::getBackButton([root] {
        if (root)
            root->navigateBack();
    });
    back->setName("closeBtn");
    addChild(back);
}

LevelSelect::~LevelSelect() = default;

void LevelSelect::later(double ms, void (LevelSelect::*step)()) {
    later(ms, [this, step] { (this->*step)(); });
}

// Runs a step after a delay unless the screen has been cleaned up or destroyed by then. The
// returned handle is kept in steps_ so that cleanUp can drop it. Without a run loop the step is
// discarded.
void LevelSelect::later(double ms, std::function<void()> step) {
    auto* loop = platform::runtime::RunLoop::current();
    if (!loop)
        return;
    std::weak_ptr<int> alive = alive_;
    steps_.push_back(loop->callLater(ms, [alive, step = std::move(step)] {
        if (!alive.expired())
            step();
    }));
}

void LevelSelect::moveCoinsBtnUp() {
    if (coins_btn && coins_btn->parent() == this)
        setChildIndex(coins_btn.get(), numChildren() - 1);
}

void LevelSelect::buildLevelThumbs() {
    const bool iosTablet = main && main->platform == Engine::PLATFORM_IOS && Engine::isTablet;
    const int32_t cols = iosTablet ? 5 : 4;
    const int32_t avail = toInt32(hei - (0.1 * hei + 4 * margin));
    thumbsPerScreen = ROWS * cols;
    // Set before fittingThumbSize is called, which reads it to leave room for the page dots.
    usePagination = thumbsPerScreen < _numberOfLevels;
    // Takes the smaller of the size derived from the height and the one that fits the rows, so
    // neither limit is exceeded.
    thumbSize = std::min(toInt32((avail - 4 * menuMargin) / 4.0), fittingThumbSize(cols));
    grid_ = utils::Grid(ROWS, cols, toInt32(0.75 * thumbSize), toInt32(1.2 * thumbSize),
                        toInt32(menuMargin / 3.0));
    buildThumbs(0);

    // Page 0 alone: its used columns, from the first thumbnail's left edge to the last's right.
    const int32_t used = std::min(cols, std::max(1, _numberOfLevels));
    const int32_t thumbWid = toInt32(0.7 * thumbSize);
    // The last column counts with its thumbnail's width instead of a full cell, which keeps the
    // grid visually centred. Four columns with cells of 75, padding 5 and thumbnails of 70 take 3
    // * 80 + 70 = 310, so x is 165 on a screen 640 wide.
    const int32_t containerWid = (used - 1) * (grid_.elementWidth + grid_.padding) + thumbWid;
    levelSelectContainer->setY(gridTop_ + margin);
    const int32_t x = toInt32((wid - containerWid) / 2.0);
    levelSelectContainer->setX(x);
    if (usePagination) {
        defaultXPos = x;
        // Rounded up so that a partly filled page counts: 50 levels at 16 per page make 4 pages.
        numPaginationScreens = toInt32(std::ceil(double(_numberOfLevels) / thumbsPerScreen));
        // An index of -1 stands for no page chosen yet; an index beyond the last page is pulled
        // back to it.
        if (currentScreenIDX == -1)
            currentScreenIDX = 0;
        currentScreenIDX = std::clamp(currentScreenIDX, 0, numPaginationScreens - 1);
        createPaginationUI();
        for (int32_t page = 1; page <= numPaginationScreens; ++page)
            buildThumbs(page);
        updatePagination();
        // Each page is one screen width to the right of the one before, so page 2 with a start of
        // 165 and a width of 640 puts the container at -1115.
        levelSelectContainer->setX(defaultXPos - currentScreenIDX * wid);
    }
    // A shown page shorter than a page never ran to its last slot: it still pops in.
    if (!popStarted_)
        startPopSequencer();
}

int32_t LevelSelect::fittingThumbSize(int32_t cols) const {
    // Rows are 1.2 sizes apart and a thumbnail is 0.7 sizes wide: on a tall screen four rows
    // of the size made for the height run into the page dots or off the screen.
    const int32_t rows = std::clamp((_numberOfLevels + cols - 1) / cols, 1, ROWS);
    // With pages, a band at the bottom is kept free: at a height of 1000 it is 1.5 * 20 = 30,
    // leaving 970.
    const int32_t bottom = usePagination ? toInt32(hei - 1.5 * toInt32(0.02 * hei)) : hei;
    const int32_t room = bottom - (gridTop_ + margin);
    const double gap = toInt32(menuMargin / 3.0);
    auto sample = assetsManager ? assetsManager->getTexture("bg0") : nullptr;
    const double aspect =
        sample && sample->width() > 0 ? sample->height() / sample->width() : kFallbackAspect;
    // Solves the grid's height for the size: the gaps come off the room, and the rest is shared by
    // the row steps and the last thumbnail's own height. A room of 800 with 4 rows, gaps of 10 and
    // an aspect of 1.5 gives 770 / 4.65, cut to 165.
    return toInt32((room - (rows - 1) * gap) / ((rows - 1) * 1.2 + 0.7 * aspect));
}

// Continues from levelIDX where the previous call stopped, so pages must be built in ascending
// order and each only once.
void LevelSelect::buildThumbs(int32_t page) {
    const bool buyable = useCoins && config->lock_levels;
    std::weak_ptr<int> alive = alive_;
    for (int32_t k = 0; k < thumbsPerScreen; ++k) {
        if (levelIDX >= _numberOfLevels)
            return;
        const auto state = levelState(levelIDX, levelsPlayed, Root::LEVELS_PLAYED,
                                      Root::NUM_LEVELS_UNLOCKED, buyable);
        auto thumb = std::make_shared<LevelButton2>(
            toInt32(0.7 * thumbSize), levelIDX, state,
            [this, alive](int32_t level, const std::string& s) {
                if (!alive.expired())
                    onLevelButtonSelected(level, s);
            },
            scaleFactor);
        thumb->screenIDX = page;
        const auto cell = grid_.getXYviaCols(k);
        thumb->setX(page * wid + thumb->width() / 2 + cell.x);
        thumb->setY(thumb->height() / 2 + cell.y);
        levelSelectContainer->addChild(thumb);
        allThumbs_arr.push_back(thumb);
        // Thumbnails of the shown page start transparent and are queued for the pop animation;
        // those of other pages stay hidden.
        if (page == shownPage()) {
            thumb->setAlpha(0);
            thumbsOnFirstScreen_arr.push_back(thumb);
        } else {
            thumb->setVisible(false);
        }
        ++levelIDX;
    }
    startPopSequencer();
}

void LevelSelect::startPopSequencer() {
    popStarted_ = true;
    later(kSequencerStartMs, &LevelSelect::animateLevelThumb);
}

// Pops one thumbnail and schedules the next until the queue is used up. The index is shared by all
// running chains, so each thumbnail pops once.
void LevelSelect::animateLevelThumb() {
    if (popItemAnimIDX >= int32_t(thumbsOnFirstScreen_arr.size()))
        return;
    utils::fx::PopFX(thumbsOnFirstScreen_arr[size_t(popItemAnimIDX)], kPopSeconds, nullptr, false);
    ++popItemAnimIDX;
    later(kSequencerStepMs, &LevelSelect::animateLevelThumb);
    // The index passes this value a single time, so only one flash wave starts; it follows the
    // pops from the first thumbnail on.
    if (popItemAnimIDX == kFlashAfterPops)
        later(kSequencerStartMs, &LevelSelect::flashLevelThumb);
}

void LevelSelect::flashLevelThumb() {
    if (flashItemAnimIDX >= int32_t(thumbsOnFirstScreen_arr.size()))
        return;
    utils::fx::FlashFX::create(thumbsOnFirstScreen_arr[size_t(flashItemAnimIDX)], kFlashSeconds,
                               kFlashBrightness);
    ++flashItemAnimIDX;
    later(kSequencerStepMs, &LevelSelect::flashLevelThumb);
}

// Thumbnails in the two locked states don't react to a tap.
void LevelSelect::onLevelButtonSelected(int32_t level, const std::string& state) {
    // Acted on after the touch: leaving disposes the thumbnail whose handler this is.
    if (state == vo::LevelVO::UNLOCKED_PLAYED)
        later(0, [this, level] { dispatchEventWith(GAME_LEVEL_SELECTED, true, level); });
    else if (state == vo::LevelVO::CAN_BE_UNLOCKED)
        later(0, [this, level] { unlockWithCoin(level); });
}

void LevelSelect::unlockWithCoin(int32_t level) {
    // Only the level right after the last played one can be bought: with 3 played, that is level
    // 4. The test is repeated here because this step runs after the tap and the progress may have
    // changed since the thumbnail was made.
    if (level != Root::LEVELS_PLAYED + 1)
        return;
    addChild(std::make_shared<overlays::unlock::TokensLevelUnlock>(
        [] { utils::log("ON CLOSE CALLED"); }));
    if (rootInst)
        rootInst->unlockScreenInitiatorID = "levels";
}

void LevelSelect::cleanUp() {
    // Replacing the token expires each weak copy held by delayed steps and thumbnail handlers, so
    // none of them acts on the screen during the teardown that follows.
    alive_ = std::make_shared<int>(0);
    steps_.clear();
    if (swipe_)
        swipe_->dispose();
    swipe_.reset();
    // Tweens are stopped while the thumbnail list still exists, since it supplies their targets;
    // it is cleared only afterwards.
    platform::tween::TweenClock::shared().killTweensOf(levelSelectContainer.get());
    for (const auto& thumb : allThumbs_arr)
        platform::tween::TweenClock::shared().killTweensOf(
            static_cast<platform::gpu::DisplayObject*>(thumb.get()));
    allThumbs_arr.clear();
    thumbsOnFirstScreen_arr.clear();
    leftArrow_.reset();
    rightArrow_.reset();
    dots_.reset();
    MenuScreen::cleanUp();
    removeChildren(0, -1, true);
}

}  // namespace hidden_objects::screens
