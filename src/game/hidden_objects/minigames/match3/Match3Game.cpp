/*
 * Runs one match-3 round, from building the screen to showing its result. Construction only picks
 * the mode and the background; start() builds the rest once the game is on a stage. The clock
 * group then calls advanceTime(), which drives the play field, and the field reports back through
 * addPoints() and gameover(). The result popup leads either to a fresh game in the same parent or
 * to the menu. Late callbacks check the alive_ token, which dispose() drops.
 */
#include "game/hidden_objects/minigames/match3/Match3Game.h"

#include "game/hidden_objects/AdController.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/minigames/RoundOverPopUp.h"
#include "game/hidden_objects/minigames/match3/Match3PlayField.h"
#include "game/hidden_objects/ui/ShadowTextField.h"
#include "game/hidden_objects/ui/buttons/IconButton.h"
#include "game/hidden_objects/ui/coins/CoinCounter.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/anim/Tween.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Stage.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RunLoop.h"

namespace hidden_objects::minigames::match3 {

using utils::toInt32;

namespace {
// The title size of every menu screen, before the configuration's title factor.
constexpr double kScreenTitleSize = 42;
constexpr const char* kCloseGlyph = "\xEF\x81\x97";  // U+F057
constexpr double kFrameRate = 60;
constexpr double kBackgroundDelay = 0.15;
constexpr double kBackgroundFade = 0.5;
constexpr double kPulseScale = 1.3;
constexpr double kPulseSeconds = 0.3;

// Without a runtime the group is attached to a static clock kept here, so a game can still be
// constructed.
platform::gpu::AnimationClock& sharedClock() {
    static platform::gpu::AnimationClock standalone;
    auto* runtime = platform::gpu::GpuRuntime::current();
    return runtime ? runtime->clock() : standalone;
}

// The score's inset from the screen's top-left corner, as a share of the width: far enough
// that its first digit does not touch the edge.
constexpr double kScoreCorner = 0.03;

// Falls back from the stage to the engine's size and then to a fixed number, so layout has a
// usable width in each case.
double stageWidth(const platform::gpu::DisplayObject& o) {
    return o.stage() ? o.stage()->stageWidth() : (Engine::inst ? Engine::inst->wid : 480);
}

double stageHeight(const platform::gpu::DisplayObject& o) {
    return o.stage() ? o.stage()->stageHeight() : (Engine::inst ? Engine::inst->hei : 800);
}
}  // namespace

// The mode is copied here, so a later change of Engine::isFreeGame does not alter a game in
// progress. For the background, a draw of 0.5 over 20 levels would give index 10.
Match3Game::Match3Game()
    : useCoins_(Engine::isFreeGame),
      _bgLevelIndex(toInt32(platform::runtime::Random::next() * Root::NUM_LEVELS)),
      clock_(std::make_unique<platform::gpu::ClockGroup>(sharedClock())) {
    setName("Match3Game");
    utils::log("Match3 Round Start");
    listeners_ += addEventListener(ADDED_TO_STAGE, [this](auto&) { start(); });
}

Match3Game::~Match3Game() {
    if (!disposed_)
        dispose();
}

void Match3Game::start() {
    // The field doubles as the mark that the screen is built, so being added to a stage again does
    // not build it twice.
    if (playfield)
        return;
    if (Root::inst)
        Root::inst->clearBG();
    const double wid = stageWidth(*this);
    const auto s = toInt32(42 * Engine::SCALE);
    std::weak_ptr<int> alive = alive_;
    closeIcon_ = std::make_shared<ui::buttons::IconButton>(
        s, kCloseGlyph,
        [this, alive] {
            if (!alive.expired())
                close();
        },
        false);
    closeIcon_->setName("closeBtn");
    // Leaves a quarter of the icon's size free at the right: with s = 42 and a width of 480, x is
    // 427.5 before conversion.
    closeIcon_->setX(toInt32(wid - 1.25 * s));
    closeIcon_->setY(toInt32(s / 4.0));
    const auto margin = toInt32(wid * 0.05);
    utils::DrawUtils::createMenuLabel(
        *this, margin, closeIcon_->y(), wid - 2 * margin, "Match 3",
        kScreenTitleSize * Engine::SCALE * Config::getInstance().overlayScreenTitle,
        Config::getInstance().normalFontName);
    // Added after the title because their areas overlap: on a width of 480 the label reaches to
    // 456, past the icon's left edge.
    addChild(closeIcon_);
    addCounter();

    playfield = std::make_shared<Match3PlayField>(*this);
    playfield->setName("playfield");
    playfield->setX(wid / 2);
    playfield->setY(wid * 0.2);
    const double boardWidth = Match3PlayField::piecesHor * playfield->pieceSize();
    // Fits the board to the screen's width: a board 400 units wide on a 600-wide screen is scaled
    // by 1.5.
    playfield->setScale(wid / boardWidth);
    addChild(playfield);
    addShade();

    if (auto* loop = platform::runtime::RunLoop::current()) {
        // Remembered so dispose() can restore it. With no run loop it stays empty and nothing is
        // restored.
        _oldFrameRate = loop->frameRate();
        loop->setFrameRate(kFrameRate);
    }
    loadBackground();
    clock_->add(std::static_pointer_cast<Match3Game>(shared_from_this()));
}

void Match3Game::addCounter() {
    const double wid = stageWidth(*this);
    const auto corner = toInt32(wid * kScoreCorner);
    if (useCoins_) {
        _coins = std::make_shared<ui::coins::CoinCounter>(0);
        _coins->setName("coinCounter");
        _coins->setScale(Engine::SCALE);
        _coins->setX(corner);
        _coins->setY(corner);
        addChild(_coins);
        // Read after the counter has been scaled, placed and added, since its global position
        // depends on all three.
        coinsScoreTargetPos = globalToLocal(_coins->targetPoint());
        return;
    }
    _scoreContainer = std::make_shared<platform::gpu::Sprite>();
    _scoreContainer->setName("score");
    const double fontSize = toInt32(48 * Engine::SCALE);
    _score = std::make_shared<ui::ShadowTextField>(*_scoreContainer, 120 * Engine::SCALE, 0, 0, "0",
                                                   fontSize, false, "center");
    // The pivot and the position are shifted by the same amounts, so at scale 1 the container's
    // origin sits at the corner while the pulse grows around the middle of the digits.
    _scoreContainer->setPivotX(60 * Engine::SCALE);
    _scoreContainer->setPivotY(fontSize * 0.8);
    _scoreContainer->setX(corner + 60 * Engine::SCALE);
    _scoreContainer->setY(corner + fontSize * 0.8);
    addChild(_scoreContainer);
    coinsScoreTargetPos = {0, 0};
}

void Match3Game::addShade() {
    const double wid = stageWidth(*this);
    // The field's y is a fifth of the width, so a 480 by 800 screen gives 96 / 1.5 = 64, and the
    // shade starts at 736.
    const double height = playfield->y() / 1.5;
    auto shade = std::make_shared<platform::gpu::Quad>(wid, height, 0x000000);
    shade->setName("shade");
    shade->setVertexAlpha(2, 0);
    shade->setVertexAlpha(3, 0);
    shade->setY(stageHeight(*this) - height);
    shade->setTouchable(false);
    // Goes beneath everything built so far; the background later takes index 0 and ends up under
    // the shade.
    addChildAt(shade, 0);
}

void Match3Game::loadBackground() {
    levelsLoader = std::make_unique<ui::LevelsLoader>();
    std::weak_ptr<int> alive = alive_;
    levelsLoader->loadLevelAssets(
        _bgLevelIndex,
        [this, alive](double ratio) {
            // Progress calls below 1 are ignored, so only a completed load leads to the picture.
            if (alive.expired() || disposed_ || ratio < 1)
                return;
            clock_->delayedCall(
                [this, alive] {
                    // Checked again because the game may be disposed during the delay.
                    if (!alive.expired() && !disposed_)
                        showBackground();
                },
                kBackgroundDelay, std::weak_ptr<void>(alive));
        },
        [](const std::string& why) {
            platform::runtime::Log::debug("Match3Game: no background picture: " + why);
        });
}

void Match3Game::showBackground() {
    auto texture =
        Root::assets ? Root::assets->getTexture("bg" + std::to_string(_bgLevelIndex)) : nullptr;
    // The picture is optional: without assets or the texture, the game goes on with no background.
    if (!texture)
        return;
    auto bg = std::make_shared<platform::gpu::Image>(texture);
    bg->setName("background");
    bg->setWidth(stageWidth(*this));
    bg->setHeight(stageHeight(*this));
    bg->setBlendMode(platform::gpu::BlendMode::None);
    bg->setTouchable(false);
    bg->setAlpha(0);
    addChildAt(bg, 0);
    clock_->tween(bg, kBackgroundFade, "linear", {{"alpha", 1}});
}

void Match3Game::advanceTime(double seconds) {
    // dispose() leaves the playfield pointer set, so the flag is needed as well.
    if (playfield && !disposed_)
        playfield->update(seconds);
}

void Match3Game::addPoints(int32_t amount) {
    // The total is kept in both modes, while the coin counter receives only the new amount.
    score += amount;
    if (_coins) {
        _coins->receiveCoin(amount);
        return;
    }
    if (!_score)
        return;
    _score->setText(std::to_string(score));
    // Jumps to 1.3 at once and shrinks back to 1 over 0.3 s.
    _scoreContainer->setScale(kPulseScale);
    clock_->tween(_scoreContainer, kPulseSeconds, "linear", {{"scaleX", 1}, {"scaleY", 1}});
}

// In coin mode the score is also the payout; otherwise coins stays empty and the popup leaves out
// its coin lines. The popup is a child of this game and goes with it.
void Match3Game::gameover() {
    utils::log("Match3 coins won: " + std::to_string(score));
    std::weak_ptr<int> alive = alive_;
    RoundOverPopUp::Round round{
        .score = score,
        .recordScore = [s = score](LocalStorage& store) { return store.isMatch3Highscore(s); },
        .previousBest = &LocalStorage::oldBestMatch3Score,
        .coins = useCoins_ ? std::optional(score) : std::nullopt,
        .buttons = {{"playAgain", "Play Again", "playagain"},
                    {"backToMenu", "Back to menu", "menu"}},
        .adType = AdController::AD_AFTER_MATCH3};
    addChild(std::make_shared<RoundOverPopUp>(std::move(round),
                                              [this, alive](const std::string& action) {
                                                  if (!alive.expired())
                                                      onSelected(action);
                                              }));
}

void Match3Game::onSelected(const std::string& action) {
    if (action == "menu") {
        close();
        return;
    }
    // Read before the removal, which clears it. The old game is disposed before the new one is
    // made, so the frame rate is restored before the new game saves it.
    auto* host = parent();
    auto keep = shared_from_this();
    removeFromParent(true);
    if (host)
        host->addChild(std::make_shared<Match3Game>());
}

void Match3Game::close() {
    auto keep = shared_from_this();
    removeFromParent(true);
    if (Root::inst)
        Root::inst->loadPageByID("minigames");
}

// Leaves without opening a page, unlike close(), so the caller decides what is shown next.
void Match3Game::destroy() {
    auto keep = shared_from_this();
    removeFromParent(true);
}

void Match3Game::dispose() {
    if (disposed_)
        return;
    // The flag and the token change first, so callbacks reached during the teardown already see
    // the game as gone. The clock group is purged before the field its animations may use is
    // removed, and the base class comes last.
    disposed_ = true;
    alive_.reset();
    ui::LevelsLoader::unloadAllLevelAssets();
    clock_->purge();
    if (_oldFrameRate)
        if (auto* loop = platform::runtime::RunLoop::current())
            loop->setFrameRate(*_oldFrameRate);
    if (closeIcon_)
        closeIcon_->destroy();
    if (playfield)
        playfield->removeFromParent(true);
    listeners_.removeAll();
    Sprite::dispose();
}

}  // namespace hidden_objects::minigames::match3
