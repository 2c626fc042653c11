// Taps on the scene: finds and misses, scoring, the hint in the scene and the enlarged
// view of a target.
#include <algorithm>
#include <cmath>

#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/screens/Game.h"
#include "game/hidden_objects/ui/coins/CoinExplosion.h"
#include "game/hidden_objects/ui/effects/HintParticleAnim.h"
#include "game/hidden_objects/ui/effects/ParticleAnim.h"
#include "game/hidden_objects/ui/effects/PenaltyPoint.h"
#include "game/hidden_objects/ui/effects/PowerUp.h"
#include "game/hidden_objects/ui/level/GamePanel.h"
#include "game/hidden_objects/ui/level/GuessItem.h"
#include "game/hidden_objects/ui/level/LevelClock.h"
#include "game/hidden_objects/ui/level/LevelRules.h"
#include "game/hidden_objects/ui/level/SceneItem.h"
#include "game/hidden_objects/ui/level/ZoomAndPanWrapper.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/display/Quad.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::screens {

using ui::level::GuessItem;
using ui::level::SceneItem;
using utils::toInt32;

namespace {
constexpr int kBonusCoins = 10;
constexpr double kBonusCoinScaleWidth = 640;
constexpr double kHintReturnSeconds = 0.6;
constexpr double kViewSlideSeconds = 0.2;
constexpr uint32_t kTextBackColor = 0xFFFFFF;
constexpr double kTextBackAlpha = 0.35;
constexpr uint32_t kBackColor = 0x333333;
constexpr double kBackAlpha = 0.95;
constexpr double kSilhouetteAlpha = 0.8;
}  // namespace

// An accepted tap, hit or miss, also closes the enlarged target view, at once and without the
// slide.
void Game::onBackgroundTap(platform::gpu::Point stagePoint) {
    if (isGameOver || touchDisabled || allFound_)
        return;
    if (!resolveTap(stagePoint))
        onMiss(stagePoint);
    closeScaledUpDisplay(false);
}

// Turns at most one item into a find: the first match in sceneItems_arr wins where items overlap.
// Returns false when nothing matched, which the caller counts as a miss.
bool Game::resolveTap(platform::gpu::Point stagePoint) {
    // Undoes the container's position and scale to get scene coordinates: a tap at x 300 with the
    // container at -100 and scale 2 lands on (300 + 100) / 2 = 200. A scale of zero or below is
    // replaced by 1 to avoid a bad division.
    const double k = container->scaleX() > 0 ? container->scaleX() : 1;
    const platform::gpu::Point p{double(toInt32((stagePoint.x - container->x()) / k)),
                                 double(toInt32((stagePoint.y - container->y()) / k))};
    for (const auto& item : sceneItems_arr) {
        // Items whose picture has already left the container can't be hit.
        if (!item->gfx || item->gfx->parent() != container.get())
            continue;
        const auto box = ui::level::hitBox(item->gfx->getBounds(container.get()), minHitSize);
        // An item that is off, outside the tap or not accepted by its isCorrect is passed over and
        // the search goes on. The callback is tested for being set first, since calling an empty
        // std::function throws.
        if (!item->isOn || !ui::level::hitBoxContains(box, p) || !item->isCorrect ||
            !item->isCorrect(*item))
            continue;
        // The item may be gone once the find has run.
        auto keep = item;
        // Switched off before the callbacks run, so the same item can't be found a second time.
        keep->isOn = false;
        keep->onFound();
        if (hintparticles)
            hintparticles->stop();
        if (keep->onSelected)
            keep->onSelected(*keep);
        if (gamePanel)
            gamePanel->itemFound();
        return true;
    }
    return false;
}

void Game::addPoints(int points, const SceneItem& item) {
    gamePanel->setScore(gamePanel->score() + points);
    ui::effects::PowerUp(*container, points, item, gamePanel->itemSize);
}

// Scores a find along one of two paths. Training compares the item with the panel's current one by
// identity, then has the panel draw its next state. Normal play looks the target up by name and
// works on its cell.
void Game::onItemSelected(SceneItem& clickedItem) {
    if (!gamePanel)
        return;
    if (trainingMode || bonusTrainingMode) {
        if (!gamePanel->currentSceneItem || gamePanel->currentSceneItem.get() != &clickedItem)
            return;
        addPoints(scoreIncrement, clickedItem);
        if (particles)
            particles->renderParticles(clickedItem);
        clickedItem.fadeOut();
        if (bonusTrainingMode && clickedItem.gfx) {
            if (SoundManager::inst)
                SoundManager::inst->playSFX("cling");
            // Coins are sized for a background 640 wide: one of 960 gives a scale of 1.5.
            const double scale = gameBG->getBounds(container.get()).width / kBonusCoinScaleWidth;
            container->addChild(std::make_shared<ui::coins::CoinExplosion>(
                clickedItem.gfx->x(), clickedItem.gfx->y(), kBonusCoins, scale));
        }
        gamePanel->renderGuessItems();
        return;
    }
    auto it = gamePanel->items2guess_dict.find(clickedItem.name);
    if (it == gamePanel->items2guess_dict.end())
        return;
    // This shared pointer keeps the cell alive after it is erased from the target list below.
    auto cell = it->second;
    cell->found();
    if (particles)
        particles->renderParticles(clickedItem);
    // A scene item may have a second picture named after it, such as "lamp_back" for "lamp", which
    // has to disappear along with it.
    if (auto* companion = container->getChildByName(clickedItem.name + "_back"))
        container->removeChild(companion, true);
    addPoints(bonusMode ? 2 * scoreIncrement : scoreIncrement, clickedItem);
    // A bonus find is handed to the panel and returns here, so it neither shortens the target list
    // nor reaches onAllFound.
    if (bonusMode) {
        gamePanel->onBonusItemFound(*cell);
        return;
    }
    auto& targets = gamePanel->items2guess_arr;
    // Hints and the random enlarged view pick from this list, so removing the cell keeps found
    // targets out of both. The last removal ends the search.
    std::erase(targets, cell);
    if (targets.empty())
        onAllFound();
}

void Game::onMiss(platform::gpu::Point stagePoint) {
    if (SoundManager::inst)
        SoundManager::inst->playPickupWrongSFX();
    // The counter works on copies of the two members. They are written back before the early
    // return, because a miss that costs nothing must still count towards the next penalty.
    ui::level::MissCounter misses{wrongGuessNu, penaltyPoints};
    const bool costs = misses.miss();
    wrongGuessNu = misses.wrongGuessNu;
    penaltyPoints = misses.penaltyPoints;
    if (!costs)
        return;
    if (penalty)
        penalty->showPenalty(stagePoint);
    gamePanel->setScore(ui::level::MissCounter::afterPenalty(gamePanel->score(), penaltyDecrement));
}

void Game::showHint() {
    if (!container || !zoomAndPanWrapper)
        return;
    // Must be read before highlight(), which clears outOfFitBounds; read afterwards, the scene
    // would not return to its whole view.
    const bool zoomedIn = zoomAndPanWrapper->outOfFitBounds && anims_;
    // The hint shows at once; a zoomed-in scene returns to its whole view meanwhile.
    highlight();
    if (zoomedIn)
        anims_->tween(container, kHintReturnSeconds, ui::level::EASE_OUT_QUINT,
                      {{"x", contentPos_rect.x},
                       {"y", contentPos_rect.y},
                       {"scaleX", zoomAndPanWrapper->minScale},
                       {"scaleY", zoomAndPanWrapper->minScale}});
}

void Game::hintItem(SceneItem& item) {
    item.showHint();
    if (hintparticles && item.gfx)
        hintparticles->renderParticles(*item.gfx, false);
}

void Game::highlight() {
    if (!gamePanel)
        return;
    zoomAndPanWrapper->outOfFitBounds = false;
    if (trainingMode || bonusTrainingMode) {
        if (gamePanel->currentSceneItem)
            hintItem(*gamePanel->currentSceneItem);
        return;
    }
    // Only targets that are not yet found and have a scene item can be hinted. The list is checked
    // for being empty before the random pick, which needs at least one entry.
    std::vector<std::shared_ptr<SceneItem>> unfound;
    for (const auto& cell : gamePanel->items2guess_arr)
        if (!cell->alreadyFound && cell->sceneItem)
            unfound.push_back(cell->sceneItem);
    if (unfound.empty())
        return;
    hintItem(*unfound[size_t(platform::runtime::Random::nextInt(int32_t(unfound.size())))]);
}

void Game::closeScaledUpDisplay(bool slide) {
    if (!scaledUpGFX)
        return;
    // Forgetting the cell makes the next tap on it open the view again instead of closing it.
    oldGuessItemClicked = nullptr;
    if (!slide || !anims_) {
        scaledUpGFX->setVisible(false);
        return;
    }
    // The content is centred on the view's origin, so this y puts the view's top edge on the top
    // of ui_rect, the position it slid up from.
    const double y = ui_rect.y + scaledUpGFX->height() / 2;
    // The callback holds the view weakly, so a tween that is still running doesn't keep it alive.
    std::weak_ptr<platform::gpu::Sprite> view = scaledUpGFX;
    anims_->tween(scaledUpGFX, kViewSlideSeconds, ui::level::EASE_OUT_QUINT, {{"y", y}})
        ->onComplete([view] {
            if (auto v = view.lock())
                v->setVisible(false);
        });
}

void Game::buildScaledUpContent(GuessItem& cell) {
    // Goes from the last child to the first, so a removal doesn't shift the indices still to come.
    for (int i = scaledUpGFX->numChildren() - 1; i >= 0; --i) {
        auto* child = scaledUpGFX->getChildAt(i);
        // Only a hyphenated word is drawn for the view; a picture shows the scene's atlas,
        // which disposing would blank for the whole level.
        if (auto* img = dynamic_cast<platform::gpu::Image*>(child); img && child->name() == "txt")
            img->texture()->dispose();
        scaledUpGFX->removeChildAt(i, true);
    }
    // With a zoom size of 100, SCALE 2 and padding 10, the content square is 200 and the dark back
    // 200 + 30 = 230. Both are offset by half their size to centre them on the origin.
    const int s = toInt32(cell.itemZoomSize * Engine::SCALE);
    const int back = toInt32(s + 3.0 * cell.padding);
    auto bg = std::make_shared<platform::gpu::Quad>(back, back, kBackColor);
    bg->setName("bgGFX");
    bg->setAlpha(kBackAlpha);
    bg->setX(-back / 2);
    bg->setY(-back / 2);
    scaledUpGFX->addChild(bg);
    if (cell.mode == GuessItem::MODE_TEXT) {
        auto txtBack = std::make_shared<platform::gpu::Quad>(s, s, kTextBackColor);
        txtBack->setName("txtbgGFX");
        txtBack->setAlpha(kTextBackAlpha);
        txtBack->setX(-s / 2);
        txtBack->setY(-s / 2);
        scaledUpGFX->addChild(txtBack);
        auto txt = cell.createText(s);
        // The clearing loop above recognises a word by this name and disposes its texture; under
        // another name the texture would be left behind.
        txt->setName("txt");
        auto b = txt->getBounds(txt.get());
        txt->setPivotX(b.width / 2);
        txt->setPivotY(b.height / 2);
        scaledUpGFX->addChild(txt);
        return;
    }
    auto texture = cell.sceneItem && cell.sceneItem->gfx ? cell.sceneItem->gfx->texture() : nullptr;
    if (!texture)
        return;
    auto img = std::make_shared<platform::gpu::Image>(texture);
    img->setName("img");
    img->setPivotX(texture->width() / 2);
    img->setPivotY(texture->height() / 2);
    // The picture is turned like the one in the panel before it is measured, so that the rotated
    // outline is what fits the square. An outline of 400 by 200 in a square of 200 gives min(0.5,
    // 1) = 0.5. The lower limit of 1 prevents division by zero.
    img->setRotation(cell.img ? cell.img->rotation() : 0);
    const auto rotated = img->getBounds(scaledUpGFX.get());
    const int w = std::max(1, toInt32(rotated.width));
    const int h = std::max(1, toInt32(rotated.height));
    img->setScale(std::min(double(s) / w, double(s) / h));
    if (cell.mode == GuessItem::MODE_SILHOUETTE) {
        // Tinting with black removes the colours and leaves the shape given by the texture's
        // alpha.
        img->setColor(0x000000);
        img->setAlpha(kSilhouetteAlpha);
    }
    scaledUpGFX->addChild(img);
}

void Game::toggleScaledUpDisplay(GuessItem& cell) {
    if (!scaledUpGFX || !anims_)
        return;
    if (oldGuessItemClicked == &cell) {
        closeScaledUpDisplay(true);
        return;
    }
    // The content is rebuilt before the view is measured, because the position below depends on
    // the new size.
    buildScaledUpContent(cell);
    const double half = scaledUpGFX->width() / 2;
    const double halfH = scaledUpGFX->height() / 2;
    // Starts from the middle of the cell, then keeps the view on screen. With wid 640, half 115
    // and padding 10, an x of 600 would reach 715 and becomes 515. The left edge is checked last,
    // so it takes precedence if the view is too wide for both.
    double x = cell.x() - cell.pivotX() * cell.scaleX() + cell.width() / 2;
    if (x + half > wid)
        x = wid - half - cell.padding;
    if (x - half < 0)
        x = half + cell.padding;
    scaledUpGFX->setX(x);
    scaledUpGFX->setY(ui_rect.y + halfH);
    scaledUpGFX->setVisible(true);
    // A closing slide still under way would hide the view when it completes, even though it has
    // just been reopened.
    if (auto* clock = anims_->clock())
        clock->removeTweens(scaledUpGFX);
    // Slides from just below the top of ui_rect to just above it: with the top at 800 and a height
    // of 200, the centre goes from 900 to 700.
    anims_->tween(scaledUpGFX, kViewSlideSeconds, ui::level::EASE_OUT_QUINT,
                  {{"y", ui_rect.y - halfH}});
    oldGuessItemClicked = &cell;
}

// Returns the stage position of the top middle of the chosen cell, or nothing when closing, when
// no other cell is left or when the cell has no parent.
std::optional<platform::gpu::Point> Game::showRandomScaledUpGuessItem(bool a_closeAll) {
    if (!gamePanel || cleaned_)
        return std::nullopt;
    if (a_closeAll) {
        if (oldGuessItemClicked)
            closeScaledUpDisplay(true);
        return std::nullopt;
    }
    const auto& cells = trainingMode ? gamePanel->trainingItems_arr : gamePanel->items2guess_arr;
    std::vector<std::shared_ptr<GuessItem>> others;
    // The cell already shown is left out, because toggling it would close the view instead of
    // opening another.
    for (const auto& cell : cells)
        if (cell && cell.get() != oldGuessItemClicked)
            others.push_back(cell);
    if (others.empty())
        return std::nullopt;
    auto cell = others[size_t(platform::runtime::Random::nextInt(int32_t(others.size())))];
    toggleScaledUpDisplay(*cell);
    auto* holder = cell->parent();
    if (!holder)
        return std::nullopt;
    const auto b = cell->getBounds(holder);
    return holder->localToGlobal({b.x + b.width / 2, b.y});
}

}  // namespace hidden_objects::screens
