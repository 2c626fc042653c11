/*
 * Builds and runs the panel below the scene: the cells of items to find, a countdown bar in some
 * modes, the score, hint and level values, and the hint and settings buttons. The constructor lays
 * everything out; addGuessItems() then fills the row, which animateGuessItems() pops in, while the
 * training and bonus modes show one item at a time through renderGuessItems(). Captions and values
 * are painted into a single backdrop picture, so a changed value must be followed by
 * redrawBackdrop(). Timed steps are run loop callbacks that capture the panel, and clean() cancels
 * their handles.
 */
#include "game/hidden_objects/ui/level/GamePanel.h"

#include <algorithm>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/screens/Game.h"
#include "game/hidden_objects/ui/PictureAtlas.h"
#include "game/hidden_objects/ui/ProgressBar.h"
#include "game/hidden_objects/ui/ShadowTextField.h"
#include "game/hidden_objects/ui/buttons/IconButton.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "game/hidden_objects/ui/level/HintButton.h"
#include "game/hidden_objects/ui/level/LevelClock.h"
#include "game/hidden_objects/utils/ArrayUtils.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "game/hidden_objects/utils/fx/FlashFX.h"
#include "game/hidden_objects/utils/fx/PopFX.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/anim/Easing.h"
#include "platform/gpu/anim/Tween.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::ui::level {

using platform::gpu::Sprite;
using utils::toInt32;

namespace {
constexpr double kSparkleAgain = 12;
constexpr double kRelayoutSeconds = 0.5;
constexpr int kIntroFlashStart = 3;
constexpr double kIntroFlashDelay = 20;
constexpr double kTrainingPopIns[] = {200, 500, 800};
constexpr uint32_t kRowBandTint = 0xFFFFFF;
constexpr uint32_t kLabelBandTint = 0x8C8C8C;
constexpr uint32_t kLineLight = 0x676767;
constexpr uint32_t kLineDark = 0x000000;

}  // namespace

// itemsPerRow is at least 1 because layout() divides by it. The layout runs right here, so gfx
// must not be null and the settings in Root must be in place before a panel is made.
GamePanel::GamePanel(std::shared_ptr<Sprite> gfx, platform::gpu::Rectangle ui_rect, int itemsPerRow,
                     std::string gameMode, int wid, int hei, Callback onShowHint,
                     Callback onShowMenu, Callback onTimeOut, Callback onShowGoodJob)
    : itemsPerRow(std::max(1, itemsPerRow)),
      gfx(std::move(gfx)),
      ui_rect(ui_rect),
      gameMode(std::move(gameMode)),
      wid(wid),
      hei(hei),
      onShowHint(std::move(onShowHint)),
      onShowMenu(std::move(onShowMenu)),
      onTimeOut(std::move(onTimeOut)),
      scale(Engine::SCALE),
      onShowGoodJob(std::move(onShowGoodJob)),
      _storage(&LocalStorage::getInstance(Root::GAME_ID)) {
    layout();
}

// Timers are cancelled first, as their callbacks use the panel. The backdrop's texture is disposed
// of here only if it stands alone: one held by the atlas shares its surface with the buttons and
// cells.
GamePanel::~GamePanel() {
    clean();
    stopTimerCountdown();
    if (settingsBtn)
        settingsBtn->destroy();
    staticGFX->dispose();
    if (backdropTexture_ && !atlas_->holds(*backdropTexture_))
        backdropTexture_->dispose();
}

// Without a run loop the callback is dropped and an empty handle comes back.
platform::runtime::LoopHandle GamePanel::later(double ms, std::function<void()> fn) {
    auto* loop = platform::runtime::RunLoop::current();
    if (!loop)
        return {};
    return loop->callLater(ms, std::move(fn));
}

void GamePanel::layout() {
    // Difficulty and mode are read once and kept, so the layout and the later choices in the panel
    // agree.
    difficulty = Root::DIFFICULTY;
    trainingMode = Root::TRAINING_MODE;
    bonusTrainingMode = gameMode == Root::GAME_MODE_BONUS;
    // An easy level has no countdown bar unless it is a bonus one, and training has none at any
    // difficulty.
    useProgressBar = difficulty != Root::DIFFICULTY_EASY || bonusTrainingMode;
    if (trainingMode)
        useProgressBar = false;
    unlimitedHints = !Engine::isFreeGame;

    w = toInt32(ui_rect.width);
    xPos = toInt32(ui_rect.x);
    margins = toInt32(0.12 * w);
    // For a width of 500 and 6 items per row: margins 60, columnSpace 440 / 5 = 88, offset 60 / 6
    // = 10, itemSize 78. A cell and its gap then take one columnSpace.
    columnSpace = (w - margins) / std::max(1, itemsPerRow - 1);
    offset = margins / itemsPerRow;
    itemSize = columnSpace - offset;
    // Below the row, which has one offset above it and one under it.
    progBarY = toInt32(ui_rect.y + itemSize + 2 * offset);
    progBarHei = toInt32(0.23 * itemSize);

    const bool special = trainingMode || bonusTrainingMode;
    const int saved = _storage ? _storage->hintsLeft() : 0;
    // A stored count of -1 also hides the counter, like unlimited hints and the special modes.
    _showHintCounter = !special && saved != -1 && !unlimitedHints;
    _showHintButton = !special;

    staticGFX = std::make_shared<Sprite>();
    staticGFX->setTouchable(false);
    const int bandTop = progBarY + (useProgressBar ? progBarHei + 2 : 2);
    // The order matters: the bar and the buttons take their pictures from the atlas, the labels
    // must lie over the bands, and the backdrop can be painted only once staticGFX is filled.
    makeAtlas();
    drawBands(bandTop);
    drawLabels(bandTop);
    redrawBackdrop();
}

void GamePanel::makeAtlas() {
    // Room for the bands and labels, the bar's two pictures, a row of buttons and two rows
    // of word cells; a picture beyond that keeps a texture of its own.
    const double gap = PictureAtlas::kGap;
    const double height = (hei - toInt32(ui_rect.y)) + 2 * (progBarHei + gap) + 0.2 * wid + gap +
                          2 * (itemSize + gap);
    atlas_ = std::make_shared<PictureAtlas>(std::max(1, w), height);
}

void GamePanel::redrawBackdrop() {
    // With no GPU there is nothing to paint with, so the parts themselves go in at the bottom. The
    // parent check lets later value changes call this again.
    if (!platform::gpu::GpuRuntime::current()) {
        if (!staticGFX->parent())
            gfx->addChildAt(staticGFX, 0);
        return;
    }
    // The bands, captions and values change only with a value: drawn once into one picture
    // instead of a draw call for each of their parts every frame.
    const double top = toInt32(ui_rect.y);
    // The panel's top left corner is moved to the origin of the picture for the painting, and put
    // back afterwards; the backdrop image carries the offset instead.
    staticGFX->setX(-xPos);
    staticGFX->setY(-top);
    // Three ways, cheapest first: paint over the picture's present place, take a new place in the
    // atlas, or make a separate texture when the atlas has no room.
    if (!backdropTexture_ || !atlas_->redraw(*backdropTexture_, *staticGFX)) {
        const double width = std::max(1, w);
        const double height = std::max(1.0, hei - top);
        auto picture = atlas_->draw(*staticGFX, width, height);
        if (!picture) {
            picture = platform::gpu::Texture::makeRenderTarget(width, height);
            platform::gpu::GpuRuntime::current()->renderer().drawToTexture(*picture, *staticGFX);
        }
        // The old texture is about to be replaced. If the atlas doesn't hold it, nothing else here
        // would free it.
        if (backdropTexture_ && !atlas_->holds(*backdropTexture_))
            backdropTexture_->dispose();
        backdropTexture_ = picture;
    }
    staticGFX->setX(0);
    staticGFX->setY(0);
    // Made once and put at index 0, under the bar, buttons and cells; later calls just hand it the
    // current texture.
    if (!backdrop_) {
        backdrop_ = std::make_shared<platform::gpu::Image>(backdropTexture_);
        backdrop_->setName("panelBackdrop");
        backdrop_->setTouchable(false);
        backdrop_->setX(xPos);
        backdrop_->setY(top);
        gfx->addChildAt(backdrop_, 0);
    }
    backdrop_->setTexture(backdropTexture_);
}

void GamePanel::drawBands(int bandTop) {
    auto& s = *staticGFX;
    const int top = toInt32(ui_rect.y);
    utils::DrawUtils::drawLine(s, xPos, top, w, 2, kLineLight);
    utils::DrawUtils::drawLine(s, xPos, top + 2, w, 1, kLineDark);
    if (Root::PAPER_TEX) {
        utils::DrawUtils::drawTintedTexturedBackground(s, Root::PAPER_TEX, kRowBandTint, xPos,
                                                       top + 3, w, progBarY - top - 3);
        utils::DrawUtils::drawTintedTexturedBackground(s, Root::PAPER_TEX, kLabelBandTint, xPos,
                                                       bandTop, w, hei - bandTop);
    }
    if (useProgressBar) {
        utils::DrawUtils::drawLine(s, xPos, progBarY - 1, w, 1, kLineDark);
        progressBar_ = std::make_shared<ProgressBar>(
            w, std::max(1, progBarHei), false, false, false, colors::ColorScheme::game_prog_bar_bg,
            1, colors::ColorScheme::game_prog_bar, 0xAAAAAA, atlas_);
        progressBar_->setName("countdownBar");
        progressBar_->setX(xPos);
        progressBar_->setY(progBarY);
        progressBar_->useAlarms();
        // The bar goes into gfx and not into staticGFX, so its changes need no repainting of the
        // backdrop.
        gfx->addChild(progressBar_);
        utils::DrawUtils::drawLine(s, xPos, progBarY + progBarHei, w, 2, kLineDark);
    } else {
        utils::DrawUtils::drawLine(s, xPos, progBarY, w, 2, kLineDark);
    }
    // Multiply colours what is already painted. It is added after the bands and before
    // drawLabels() adds its texts, so the texts keep their own colours.
    auto tint = std::make_shared<platform::gpu::Quad>(
        w, std::max(1.0, ui_rect.height), colors::ColorScheme::game_panel_color_overlay);
    tint->setX(xPos);
    tint->setY(top);
    tint->setBlendMode(platform::gpu::BlendMode::Multiply);
    s.addChild(tint);
}

void GamePanel::drawLabels(int bandTop) {
    const double bandH = hei - bandTop;
    const double H = bandH * 0.9;
    double caption = 0.035 * wid;
    double value = 0.075 * wid;
    double settings = 0.12 * wid;
    double buttonHei = 0.1 * wid;
    // Sizes follow the screen's width until the band is too low for them. At a width of 480
    // caption and value need 16.8 + 36 = 52.8; a band of 50 leaves H at 45, so they become 13.5
    // and 27.
    if (caption + value > H) {
        caption = 0.3 * H;
        value = 0.6 * H;
        settings = 0.8 * H;
        buttonHei = 0.82 * H;
    }
    const double captionY = bandTop + 0.05 * H;
    const double valueY = bandTop + 0.3 * H;
    const double column = 0.2 * wid;
    const double left = xPos + offset * 2;
    // Adds a fixed caption to the static parts and returns the field below it, whose text can
    // change.
    auto addColumn = [&](int k, const std::string& title, const std::string& text) {
        utils::DrawUtils::createTextLabelwShadow(*staticGFX, left + k * column, captionY, title,
                                                 caption, scale, 1);
        return std::make_unique<ShadowTextField>(*staticGFX, column, left + k * column, valueY,
                                                 text, value);
    };
    score_txt = addColumn(0, "SCORE", std::to_string(Root::GAME_SCORE));
    // Counts the columns in use. Without the hints column LEVEL moves up to column 1, and the hint
    // button's free space starts earlier.
    int next = 1;
    if (_showHintCounter)
        hints_txt = addColumn(next++, "HINTS", "0");
    // Levels count from 0 inside and from 1 on the panel.
    const int level = Root::inst ? int(Root::inst->currentLevel()) + 1 : 1;
    levels_txt = addColumn(next++, "LEVEL",
                           std::to_string(level) + "/" + std::to_string(screens::Game::NUM_LEVELS));
    score_txt->txt->setName("scoreValue");
    levels_txt->txt->setName("levelValue");

    settingsBtn = std::make_shared<buttons::IconButton>(
        settings, buttons::IconButton::SETTINGS, [this] { onSettingsButton(); }, false, atlas_);
    settingsBtn->setName("settingsButton");
    settingsBtn->setX(toInt32(xPos + w - settingsBtn->width() - offset));
    settingsBtn->setY(toInt32(bandTop + (bandH - settingsBtn->height()) / 2));
    gfx->addChild(settingsBtn);

    if (_showHintButton) {
        const int bw = toInt32(108 * scale);
        const int bh = toInt32(buttonHei);
        hintBtn = std::make_shared<HintButton>(
            bw, bh, "Hint!", 0.8 * bh, [this] { onHintButton(); }, true, false, atlas_);
        hintBtn->setName("hintButton");
        const double valuesEnd = left + next * column;
        const double space = settingsBtn->x() - valuesEnd;
        // Centred between the last value column and the settings button, which therefore has to be
        // placed first. From 300 to 440 a button 108 wide gets 16 on each side and starts at 316.
        // When the space is too small, the 0 keeps it from sliding left over the values.
        hintBtn->setX(toInt32(valuesEnd + std::max(0.0, (space - bw) / 2)));
        hintBtn->setY(toInt32(bandTop + (bandH - bh) / 2));
        gfx->addChild(hintBtn);
        // Replaces the "0" the hints field was made with by the stored count.
        updateHints();
    }
}

// The panel keeps no number of its own: the shown text is the score, and is parsed back here.
int GamePanel::score() const {
    return score_txt ? std::atoi(score_txt->text().c_str()) : 0;
}

void GamePanel::setScore(int value) {
    // An unchanged score returns early, which spares a repaint of the whole backdrop.
    if (!score_txt || score_txt->text() == std::to_string(value))
        return;
    score_txt->setText(std::to_string(value));
    redrawBackdrop();
}

const std::string& GamePanel::hintsText() const {
    // A static, because the method returns a reference and a temporary would be gone by then.
    static const std::string none;
    return hints_txt ? hints_txt->text() : none;
}

const std::string& GamePanel::levelText() const {
    return levels_txt->text();
}

// In random mode every call draws one of three modes, so the cells of a row can differ.
std::string GamePanel::displayMode() const {
    if (gameMode != Root::GAME_MODE_RANDOM)
        return gameMode;
    return gameModes_arr[size_t(platform::runtime::Random::nextInt(3))];
}

std::shared_ptr<GuessItem> GamePanel::makeCell(const std::shared_ptr<SceneItem>& item,
                                               std::function<void()> onFound) {
    // toggleScaledUpDisplay is looked up at the time of the call, so it may be set after the cells
    // are made.
    auto show = [this](GuessItem& cell) {
        if (toggleScaledUpDisplay)
            toggleScaledUpDisplay(cell);
    };
    return std::make_shared<GuessItem>(item, itemSize, displayMode(), show, std::move(onFound),
                                       atlas_);
}

void GamePanel::addCell(const std::shared_ptr<GuessItem>& cell) {
    if (cell->mode != GuessItem::MODE_TEXT) {
        gfx->addChild(cell);
        return;
    }
    // Cells never overlap, so their order among themselves shows nowhere; grouped, they
    // draw in two batches whatever the mix.
    int at = gfx->numChildren();
    // Finds the lowest index held by a picture cell, and the text cell goes in just there. With
    // backdrop, text, picture, picture it lands at 2, after the other text; with no picture cell
    // it goes to the end.
    for (int i = gfx->numChildren() - 1; i >= 0; --i) {
        auto* other = dynamic_cast<GuessItem*>(gfx->getChildAt(i));
        if (other && other->mode != GuessItem::MODE_TEXT)
            at = i;
    }
    gfx->addChildAt(cell, at);
}

// Shuffles the items and picks those for the panel. Items of the "always" type are moved to the
// front, so they come before the normal ones; other types and null entries are left out.
void GamePanel::addGuessItems(const std::vector<std::shared_ptr<SceneItem>>& allItems) {
    sceneItems_arr.clear();
    for (const auto& item : utils::ArrayUtils::randomize(allItems)) {
        if (!item)
            continue;
        if (item->itemType == SceneItem::ITEM_TYPE_NORMAL)
            sceneItems_arr.push_back(item);
        else if (item->itemType == SceneItem::ITEM_TYPE_ALWAYS)
            sceneItems_arr.insert(sceneItems_arr.begin(), item);
    }
    // These modes keep the whole list and walk through it with currentItemIDX, so no row is built.
    if (trainingMode || bonusTrainingMode) {
        currentItemIDX = 0;
        renderGuessItems();
        return;
    }
    // The moves draw from the first places only, and never past a short list.
    const auto rowSize = std::min<size_t>(size_t(itemsPerRow), sceneItems_arr.size());
    // Mixes the "always" items in among the others of the row. As no item crosses the end of the
    // row, the choice of items stays as it was. The test of rowSize keeps nextInt() from being
    // asked for a number out of none.
    for (int i = 0; i < 30 && rowSize > 0; ++i) {
        auto at = size_t(platform::runtime::Random::nextInt(int32_t(rowSize)));
        auto moved = sceneItems_arr[at];
        sceneItems_arr.erase(sceneItems_arr.begin() + std::ptrdiff_t(at));
        sceneItems_arr.insert(sceneItems_arr.begin(), moved);
    }
    const bool seen = _storage && _storage->pinchHintSeen;
    int k = 0;
    for (size_t i = 0; i < rowSize; ++i) {
        const auto& item = sceneItems_arr[i];
        // The item is skipped without a substitute. k counts the cells made and not the items, so
        // the row has no gap, though it may be shorter.
        if (item->missingTexture)
            continue;
        auto cell = makeCell(item, [this] { relayout(); });
        cell->setX(toInt32(offset + k * (itemSize + offset)));
        cell->setY(toInt32(ui_rect.y + offset));
        // Once the pinch hint has been seen, the cells start invisible and wait for the pop in
        // animateGuessItems(); before that they are visible from the start.
        cell->setAlpha(seen ? 0 : 1);
        addCell(cell);
        // The array keeps the order on screen for the animations and relayout(); the dictionary
        // answers isCorrect() by name.
        items2guess_arr.push_back(cell);
        items2guess_dict[item->name] = cell;
        ++k;
    }
}

void GamePanel::animateGuessItems() {
    // An empty row has no animation to wait for, but the listener must still hear that the intro
    // is over.
    if (items2guess_arr.empty()) {
        introAnimationInProgress_ = false;
        if (onGuessAnimationFinished)
            onGuessAnimationFinished();
        return;
    }
    popItemAnimIDX = 0;
    popStep(0);
}

// Pops one cell and schedules the next, from the last cell to the first. The step after the last
// pop has no cell and reports the end, so the report comes one interval after that pop.
void GamePanel::popStep(int step) {
    const int n = int(items2guess_arr.size());
    if (step >= n) {
        introAnimationInProgress_ = false;
        if (onGuessAnimationFinished)
            onGuessAnimationFinished();
        return;
    }
    utils::fx::PopFX pop(items2guess_arr[size_t(n - 1 - step)]);
    // The flashes start with the fourth pop and run through the row from its last cell too. With 5
    // cells, step 3 pops cell 1 while the flashes begin at cell 4. They can still be running when
    // the intro is reported as over; a row of three or fewer doesn't flash.
    if (step == kIntroFlashStart) {
        flashItemAnimIDX = n - 1;
        flashAnimTimeout = later(kIntroFlashDelay, [this] { flashStep(flashItemAnimIDX); });
    }
    popItemAnimIDX = step + 1;
    popAnimTimeout = later(introAnimSpeed, [this] { popStep(popItemAnimIDX); });
}

void GamePanel::flashStep(int index) {
    // Ends the chain below index 0, and also when the row has become shorter since the step was
    // scheduled.
    if (index < 0 || size_t(index) >= items2guess_arr.size())
        return;
    utils::fx::FlashFX::create(items2guess_arr[size_t(index)]);
    flashItemAnimIDX = index - 1;
    flashAnimTimeout = later(introAnimSpeed, [this] { flashStep(flashItemAnimIDX); });
}

void GamePanel::relayout() {
    const int n = int(items2guess_arr.size());
    // Centres the row for the present number of cells. With wid 480, itemSize 78, offset 10 and 3
    // cells, start is (480 - 264) / 2 = 108 and the first centre 108 + 10 + 39 = 157.
    const int start = (wid - n * (itemSize + offset)) / 2;
    auto* clock = levelClock();
    for (int i = 0; i < n; ++i) {
        auto& cell = items2guess_arr[size_t(i)];
        const int centre = toInt32(start + offset + itemSize / 2.0 + i * (itemSize + offset));
        // x places the cell's pivot, not its left edge, so the scaled pivot is added back: with
        // the numbers above the left edge is at 118, and a pivot of 39 at scale 1 gives x 157.
        const double x = centre - itemSize / 2.0 + cell->pivotX() * cell->scaleX();
        if (!clock) {
            cell->setX(x);
            continue;
        }
        // A cell may still be moving from the last relayout; two tweens on x would pull it to
        // different places.
        clock->removeTweens(cell);
        clock->tween(cell, kRelayoutSeconds, platform::gpu::Easing::EASE_OUT_BACK, {{"x", x}});
    }
}

// Waits the given seconds, makes the hint button sparkle, then calls itself with 12 s, so the
// sparkle repeats until clean() cancels it.
void GamePanel::itemFound(double delaySeconds) {
    if (!_showHintButton)
        return;
    hintSparkletimeOutID = later(delaySeconds * 1000, [this] {
        if (hintBtn)
            hintBtn->sparkle();
        itemFound(kSparkleAgain);
    });
}

// In the one-at-a-time modes just the item now on show counts; otherwise any name in the
// dictionary does.
bool GamePanel::isCorrect(const SceneItem& sceneItem) const {
    if (trainingMode || bonusTrainingMode)
        return currentSceneItem && currentSceneItem->name == sceneItem.name;
    return items2guess_dict.count(sceneItem.name) > 0;
}

void GamePanel::updateHints() {
    const int saved = _storage ? _storage->hintsLeft() : -1;
    // Compared first, so the backdrop is repainted only for a new count.
    if (hints_txt && hints_txt->text() != std::to_string(saved)) {
        hints_txt->setText(std::to_string(saved));
        redrawBackdrop();
    }
    if (hintBtn)
        hintBtn->delayReenable = saved != 0;
}

// Takes one of three ways: a hint that costs nothing, an offer of more when the stored count is 0,
// or one hint taken from the store.
void GamePanel::onHintButton() {
    const bool locked = Config::getInstance().lock_hints;
    if (trainingMode || !locked || unlimitedHints) {
        if (onShowHint)
            onShowHint();
        return;
    }
    if (_showHintButton && _storage && _storage->hintsLeft() == 0) {
        if (showMoreHints)
            showMoreHints([this](bool reload) { onMoreHintsClosed(reload); }, false);
        else
            platform::runtime::Log::debug("GamePanel: no more hints, and no overlay to offer more");
    } else if (_storage) {
        // The count is stored and shown before the hint itself is asked for. Going from 1 to 0
        // also records the date on which the hints ran out.
        _storage->setHintsLeft(_storage->hintsLeft() - 1);
        if (_storage->hintsLeft() == 0)
            _storage->recordHintAvailableDate();
        updateHints();
        if (onShowHint)
            onShowHint();
    }
    if (introAnimationInProgress_ && onGuessAnimationFinished)
        onGuessAnimationFinished();
}

// The overlay may have changed the stored count, so that is read again first. A reload opens the
// overlay once more with this same handler, and goes on as long as it closes with true.
void GamePanel::onMoreHintsClosed(bool reload) {
    updateHints();
    if (reload && showMoreHints)
        showMoreHints([this](bool again) { onMoreHintsClosed(again); }, true);
}

void GamePanel::onSettingsButton() {
    // Stops the pop and flash chains halfway, so nothing would finish the intro any more. The
    // block below does that instead: it puts the cells in their final look and reports the end.
    clean();
    if (introAnimationInProgress_) {
        for (auto& cell : items2guess_arr) {
            cell->setScale(1);
            cell->setFilter(nullptr);
            cell->setAlpha(1);
        }
        if (onGuessAnimationFinished)
            onGuessAnimationFinished();
    }
    if (onShowMenu)
        onShowMenu();
}

void GamePanel::removeCells(std::vector<std::shared_ptr<GuessItem>>& cells) {
    for (auto& cell : cells)
        cell->removeFromParent(true);
    cells.clear();
}

// Shows the next item of the training or bonus list in three cells, one for each display mode,
// replacing the cells of the item before. Items without a texture are passed over; past the end of
// the list it calls onShowGoodJob.
void GamePanel::renderGuessItems() {
    while (currentItemIDX < sceneItems_arr.size() && sceneItems_arr[currentItemIDX]->missingTexture)
        ++currentItemIDX;
    currentSceneItem =
        currentItemIDX < sceneItems_arr.size() ? sceneItems_arr[currentItemIDX] : nullptr;
    trainingPopIns.clear();
    removeCells(trainingItems_arr);
    if (!currentSceneItem) {
        // The repeating automatic hint has no item left to point at.
        clean();
        if (onShowGoodJob)
            onShowGoodJob();
        return;
    }
    // The three cells are centred on multiples of q: with wid 480 and offset 10, q is 115 and the
    // centres are 115, 230 and 345.
    const int q = (wid - 2 * offset) / 4;
    for (int i = 0; i < 3; ++i) {
        auto cell = std::make_shared<GuessItem>(
            currentSceneItem, itemSize, gameModes_arr[size_t(i)],
            [this](GuessItem& c) {
                if (toggleScaledUpDisplay)
                    toggleScaledUpDisplay(c);
            },
            nullptr, atlas_);
        cell->setX(toInt32(q * (i + 1) - cell->width() / 2));
        cell->setY(toInt32(ui_rect.y + offset));
        cell->setAlpha(0);
        addCell(cell);
        trainingItems_arr.push_back(cell);
        std::weak_ptr<GuessItem> weak = cell;
        trainingPopIns.push_back(later(kTrainingPopIns[i], [weak] {
            // The item may be found before its cells have popped in; a cell that is gone or off
            // the panel is left alone.
            if (auto c = weak.lock(); c && c->parent())
                utils::fx::PopFX pop(c);
        }));
    }
    ++currentItemIDX;
    // Cancels the automatic hint of the item before, so the new one gets its full interval. The
    // pop-ins just scheduled aren't among the handles clean() cancels, so they go on.
    clean();
    armAutoHint();
    showingHintAnimation = true;
}

void GamePanel::armAutoHint() {
    const double interval =
        bonusTrainingMode ? BONUS_TRAINING_MODE_HINT_INTERVAL : TRAINING_MODE_HINT_INTERVAL;
    autoHintPending_ = true;
    timeOutID = later(interval, [this] {
        // Cleared before the hint, so the flag is true exactly while a timer is waiting.
        autoHintPending_ = false;
        autoHint();
    });
}

// Shows a hint and sets the next timer, so the hints repeat until clean() is called.
void GamePanel::autoHint() {
    if (onShowHint)
        onShowHint();
    clean();
    armAutoHint();
}

void GamePanel::onResume() {
    // Opening the settings cancels the waiting hint. If that happened, one is shown at once and
    // the cycle starts again; a timer still waiting is left to run.
    if (showingHintAnimation && !autoHintPending_)
        autoHint();
}

// Cancels the timers but leaves the cells and buttons in place, so the panel can go on afterwards.
// A cancelled intro doesn't report its end; a caller that needs the report has to make it, as
// onSettingsButton() does.
void GamePanel::clean() {
    autoHintPending_ = false;
    timeOutID.cancel();
    hintSparkletimeOutID.cancel();
    popAnimTimeout.cancel();
    flashAnimTimeout.cancel();
}

}  // namespace hidden_objects::ui::level
