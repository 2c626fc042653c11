/*
 * Provides what the panels share: sizes taken from the engine and config, a build step, a
 * staggered entrance, a back-key handler, advert and coin helpers, and clean-up. A subclass calls
 * setup(), which runs its createContent() and measures the result, and then animateIn(), which
 * plays the tweens gathered in usedTeens_arr followed by those it adds itself. playTransitionOut()
 * runs the same timeline backwards and ends in onReverseAnimComplete(). Leaving the stage hands
 * the back key on and calls cleanUp(), after which the overlay is empty and no longer listens for
 * being added again.
 */
#include "game/hidden_objects/overlays/Overlay.h"

#include <stdexcept>

#include "game/dazavirov/DAZaviROV.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/overlays/BackKeySlot.h"
#include "game/hidden_objects/overlays/CoinsStatus.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/runtime/Log.h"
#include "platform/tween/TweenClock.h"

namespace hidden_objects::overlays {

using platform::gpu::Container3D;
using platform::gpu::DisplayObject;
using platform::tween::Ease;
using platform::tween::TweenProperty;
using utils::toInt32;

namespace {

constexpr double kFadeInSeconds = 0.9;
constexpr double kTopRightGlyph = 42;
constexpr double kAdX = 150;
// The least room left on either side of an advert box put beside the game.
constexpr int32_t kAdBandGap = 18;
constexpr double kBalanceHeight = 0.08;
constexpr double kCounterHeight = 50;
constexpr double kCaptionSize = 28;
constexpr double kEntranceTurn = 1.5;

}  // namespace

// The sizes a subclass's createContent() works with are set here, before the subclass constructor
// can call setup(). Without an Engine, wid and hei keep their declared defaults.
Overlay::Overlay(double panelBGAlpha) : panelBGAlpha(panelBGAlpha) {
    main = Engine::inst;
    rootInst = Root::inst;
    config = &Config::getInstance();
    sound_mgr = &SoundManager::getInstance();
    storage = &LocalStorage::getInstance(Root::GAME_ID);
    onIOS = Engine::isIOS;
    if (main) {
        wid = main->wid;
        hei = main->hei;
        gameInsideQMWrapper = main->gameInsideQMWrapper;
        gameInsideConfigurator = main->gameInsideConfigurator;
    }
    scaleFactor = Engine::SCALE;
    // With wid 480, margin is 48, contentWid 384 and halfMargin 24.
    margin = toInt32(wid * 0.1);
    contentWid = wid - 2 * margin;
    halfMargin = margin / 2;
    fontsize = toInt32(38 * scaleFactor * config->overlayParagraphTextMedium);
    useCoins = rootInst ? rootInst->useCoins : true;
    titleFontSize = 42 * scaleFactor * config->overlayScreenTitle;
    headingTextSize = 38 * scaleFactor * config->overlayHeadingText;
    paragraphTextBigSize = 34 * scaleFactor * config->overlayParagraphTextBig;
    paragraphTextMediumSize = 32 * scaleFactor * config->overlayParagraphTextMedium;
    paragraphTextSmallSize = 28 * scaleFactor * config->overlayParagraphTextSmall;
    buttonLabelSize = 35 * scaleFactor * config->overlayButtonLabel;
    medTextLeading = scaleFactor * config->overlayMedTextLeading;
    levelsMapMode = config->levelsMapMode;

    stageListeners_ += addEventListener(REMOVED_FROM_STAGE, [this](platform::events::Event& e) {
        if (e.target() == this)
            onRemovedFromStage();
    });
    // The handler calls the most derived close, which exists by the time a key is pressed.
    previousBackHandler_ = BackKeySlot::install(this, alive_, [this] { close(); });

    vMargin = toInt32(8 * scaleFactor);
    btnWidth = toInt32(wid * 0.9);
    btnXpos = toInt32(wid * 0.05);
    animSpeed = config->animSpeed;
    stageListeners_ += addEventListener(ADDED_TO_STAGE, [this](platform::events::Event& e) {
        if (e.target() != this)
            return;
        if (use3D)
            init3D();
        onAddedToStage();
    });
}

Overlay::~Overlay() {
    // An overlay dropped without ever leaving the stage must not leave a dead handler that
    // would swallow the back key.
    if (rootInst && Root::inst == rootInst &&
        BackKeySlot::ownerOf(rootInst->onBackButtonPressed) == this)
        BackKeySlot::release(this, previousBackHandler_);
    // The entrance timeline and the fades on the overlay itself are separate: anim does not hold
    // the latter, so both have to be stopped.
    if (anim)
        anim->kill();
    killOwnTweens();
}

// Wraps a callback so that it does nothing once the alive_ token is gone, or if it is null. The
// token works in a constructor, where shared_from_this() cannot be used yet. It is only checked
// before the call and does not keep the overlay alive during it, so a callback that may drop the
// last reference takes its own shared_from_this().
std::function<void()> Overlay::whileAlive(std::function<void()> f) const {
    std::weak_ptr<int> alive = alive_;
    return [alive, f = std::move(f)] {
        if (!alive.expired() && f)
            f();
    };
}

std::shared_ptr<ui::buttons::IconButton> Overlay::makeTopRightButton(
    const std::string& icon, std::function<void()> callback) {
    // With SCALE 2 and a stage 960 wide, s is 84, x is 960 - 105 = 855 and y is 21, which leaves a
    // quarter of the glyph free above and to the right.
    const int32_t s = toInt32(kTopRightGlyph * Engine::SCALE);
    auto button = std::make_shared<ui::buttons::IconButton>(s, icon, std::move(callback));
    const int32_t stageWid = Engine::inst ? Engine::inst->wid : 480;
    button->setX(toInt32(stageWid - 1.25 * s));
    button->setY(toInt32(s / 4.0));
    // The back icon gets this name too, and animateIn() finds the button by it.
    button->setName("closeBtn");
    return button;
}

std::shared_ptr<ui::buttons::IconButton> Overlay::getBackButton(std::function<void()> callback) {
    return makeTopRightButton(ui::buttons::IconButton::BACK, std::move(callback));
}

void Overlay::setup(int32_t panelY_, bool transparentBG) {
    panelY = panelY_;
    bgLevel = std::make_shared<platform::gpu::Sprite>();
    bgLevel->setName("bgLevel");
    addChild(bgLevel);
    contentLevel = std::make_shared<Container3D>();
    contentLevel->setName("contentLevel");
    addChild(contentLevel);
    // The content is built first because its height is measured next; createContent() may set
    // animModifiedHei to correct that height, as the gallery hint does.
    createContent();
    contentHei = toInt32(contentLevel->height()) + animModifiedHei;
    buildBackdrop(transparentBG);
    contentLevel->setY(panelY + frameBorderHeight_);
    setAlpha(0);
    fadeTo(1, kFadeInSeconds, Ease::quintOut);
}

void Overlay::fadeTo(double alpha, double seconds, platform::tween::EaseFunction ease,
                     std::function<void()> onComplete) {
    platform::tween::TweenVars vars;
    vars.ease = std::move(ease);
    vars.onComplete = std::move(onComplete);
    // The target is the same DisplayObject pointer that killOwnTweens() passes, so that call can
    // find this fade. onComplete is not guarded here: a caller whose callback uses the overlay
    // wraps it in whileAlive().
    platform::tween::Tween::to(
        platform::tween::TweenTarget::watched(static_cast<DisplayObject*>(this), alive_), seconds,
        {{[this] { return this->alpha(); }, [this](double v) { setAlpha(v); }, alpha}},
        std::move(vars));
}

void Overlay::killOwnTweens() {
    platform::tween::TweenClock::shared().killTweensOf(static_cast<DisplayObject*>(this));
}

void Overlay::animateIn() {
    if (!contentLevel)
        return;
    // Only Container3D children turn in, since rotationX belongs to that class; other children are
    // skipped here and need a tween pushed by createContent() to move.
    auto turnIn = [this](const std::shared_ptr<DisplayObject>& child) {
        auto box = std::dynamic_pointer_cast<Container3D>(child);
        if (!box)
            return;
        usedTeens_arr.push_back(fromTween(
            box,
            {property(box, &DisplayObject::alpha, &DisplayObject::setAlpha, 0),
             property(box, &Container3D::rotationX, &Container3D::setRotationX, kEntranceTurn)}));
    };
    for (const auto& child : contentLevel->children())
        turnIn(child);
    if (auto* view = dynamic_cast<platform::gpu::DisplayObjectContainer*>(
            contentLevel->getChildByName("viewLevel")))
        for (const auto& child : view->children())
            turnIn(child);
    if (auto* grid = dynamic_cast<platform::gpu::DisplayObjectContainer*>(
            contentLevel->getChildByName("avatarsGrid")))
        for (const auto& child : grid->children())
            if (child->className() == "platform.gpu.Sprite")
                usedTeens_arr.push_back(fromTween(
                    child, {property(child, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}));
    // Searched among the overlay's own children, where addTopRightIconButton() puts it, so it has
    // to be added before this runs. It starts at the right edge of the screen.
    if (auto* close = getChildByName("closeBtn")) {
        auto button = close->shared_from_this();
        usedTeens_arr.push_back(
            fromTween(button, {property(button, &DisplayObject::x, &DisplayObject::setX, wid)},
                      Ease::backOut));
    }
    anim = platform::tween::Timeline::create();
    // With a stagger of 0.1 the tweens start at 0, 0.1, 0.2 and so on, in the order they were
    // pushed: those from createContent() come first, the close button last.
    const double stagger = config->animStagger * STAGGER_SHARE;
    for (size_t k = 0; k < usedTeens_arr.size(); ++k)
        anim->add(usedTeens_arr[k], k * stagger);
    anim->setOnReverseComplete(whileAlive([this] {
        // A subclass may take the overlay off its parent in this call; self keeps it until the
        // method returns.
        auto self = shared_from_this();
        onReverseAnimComplete();
    }));
    anim->play();
}

void Overlay::playTransitionOut() {
    // Does nothing if animateIn() never made a timeline, and onReverseAnimComplete() then does not
    // come either.
    if (anim)
        anim->reverse();
}

void Overlay::onReverseAnimComplete() {
    killOwnTweens();
    cleanButtons();
}

void Overlay::cleanButtons() {
    if (!contentLevel)
        return;
    for (const auto& child : contentLevel->children())
        if (auto* button = dynamic_cast<ui::buttons::MenuButton*>(child.get()))
            button->clean();
}

void Overlay::reportLevelSelect() {
    if (gameInsideQMWrapper)
        dazavirov::DAZaviROV::reportGameState("level_select");
}

// menuY and menuHeight must be set beforehand. With wid 480 the panel is 384 wide at x 48, or with
// the half margin 432 wide at x 24. The size is kept to at least 1, so a zero or negative
// menuHeight still gives a quad.
void Overlay::createBG(bool useHalfMargin) {
    auto dim = std::make_shared<platform::gpu::Quad>(wid, hei, 0x000000);
    dim->setAlpha(config->overlayModalTransparency);
    addChild(dim);
    const int32_t w = contentWid + (useHalfMargin ? margin : 0);
    auto panel = std::make_shared<platform::gpu::Quad>(std::max(1, w), std::max(1, menuHeight),
                                                       ui::colors::ColorScheme::overlay_bg_color);
    const double alpha = ui::colors::ColorScheme::overlay_bg_alpha;
    panel->setAlpha(std::isnan(alpha) ? 0 : alpha);
    panel->setX(toInt32((wid - w) / 2.0));
    panel->setY(menuY);
    addChild(panel);
}

void Overlay::loadPageByID(const std::string& pageID) {
    if (rootInst)
        rootInst->loadPageByID(pageID);
}

void Overlay::showCoinsInfo(bool moveDown, std::function<void()> onClosed) {
    addChild(std::make_shared<CoinsStatus>(moveDown, std::move(onClosed)));
}

void Overlay::onRemovedFromStage() {
    // Both stage listeners go, so putting the overlay back on a stage would run neither init3D()
    // nor onAddedToStage().
    stageListeners_.removeAll();
    BackKeySlot::release(this, previousBackHandler_);
    previousBackHandler_ = nullptr;
    // Clean-up removes children, which may drop the last other reference to this overlay.
    auto self = shared_from_this();
    cleanUp();
}

void Overlay::cleanUp() {
    if (playerCoins)
        playerCoins->cleanUp();
    tilt_.stop();
    // Killed before its targets are removed below. Overrides such as GameOverOverlay's do their
    // own work first and call this version last.
    if (anim)
        anim->kill();
    removeChildren(0, -1, true);
}

bool Overlay::adBoxBesideGame() {
    // The viewport's x is the width of the band left of the game: a box 300 wide needs a band of
    // at least 336.
    return Engine::inst && Engine::inst->gameViewPort().x >= AD_BOX_WIDTH + 2 * kAdBandGap;
}

void Overlay::show250Ad(int32_t y) {
    if (!gameInsideQMWrapper || !Engine::SHOW_MORE_GAMES_BUTTON)
        return;
    if (!adBoxBesideGame()) {
        dazavirov::DAZaviROV::showAd(kAdX, y);
        return;
    }
    // In the middle of the band left of the game; the point is on the game's stage, whose
    // left edge is the band's right edge.
    const double band = Engine::inst->gameViewPort().x;
    // With a band of 400 and a box 300 wide, x is -350, so the box covers -350 to -50 with 50 free
    // on either side. The y argument is not used here: the box is centred on hei.
    dazavirov::DAZaviROV::showAd(-toInt32((band + AD_BOX_WIDTH) / 2),
                                 toInt32((hei - AD_BOX_HEIGHT) / 2.0));
}

void Overlay::remove250Ad() {
    // An overlay that leaves while the host unloads the game finds the bridge already gone;
    // the host takes its advert box away itself then.
    if (gameInsideQMWrapper && !adRemoved && dazavirov::DAZaviROV::exists()) {
        // A failing host call is logged and goes no further, because GameOverOverlay::cleanUp()
        // calls this before the base clean-up, which an exception would skip.
        try {
            dazavirov::DAZaviROV::removeAd();
        } catch (const std::runtime_error& e) {
            platform::runtime::Log::debug(std::string("Overlay: advert box not removed: ") +
                                          e.what());
        }
    }
    adRemoved = true;
}

void Overlay::showAvailableCoins() {
    playerCoins = std::make_shared<ui::coins::CoinCounter>(Root::numTokens());
    // Scales to 8 percent of the screen height: with hei 800 and a counter 128 high the scale is
    // 0.5.
    playerCoins->setScale(kBalanceHeight * hei / playerCoins->height());
    addChild(playerCoins);
}

void Overlay::showCoinsRewardAnimation(int32_t coinAmountAwarded,
                                       std::function<void()> onAnimationFinished,
                                       std::weak_ptr<ui::coins::CoinCounter> removeFromCounter) {
    if (playerCoins) {
        playerCoins->showCoinsRewardAnim(coinAmountAwarded, std::move(onAnimationFinished),
                                         std::move(removeFromCounter));
        return;
    }
    // Without a counter there is nothing to watch: the caller goes on at once.
    if (onAnimationFinished)
        onAnimationFinished();
}

std::shared_ptr<ui::coins::CoinCounter> Overlay::addMoneyLabel(const std::string& caption,
                                                               int32_t amount, double y) {
    // Before setup() there is no contentLevel, and the row goes straight onto the overlay.
    platform::gpu::DisplayObjectContainer& target =
        contentLevel ? static_cast<platform::gpu::DisplayObjectContainer&>(*contentLevel) : *this;
    auto label = utils::DrawUtils::createMenuText(target, margin, y, toInt32(wid / 2.0),
                                                  fontsize * 2, caption, kCaptionSize * scaleFactor,
                                                  config->normalFontName, medTextLeading, "right");
    auto counter = std::make_shared<ui::coins::CoinCounter>(amount);
    counter->setScale(kCounterHeight * scaleFactor / counter->height());
    // The counter begins where the caption ends, so caption and amount read as one row.
    counter->setX(label->x() + label->width());
    counter->setY(y);
    target.addChild(counter);
    return counter;
}

std::shared_ptr<platform::gpu::Sprite> Overlay::createCoinStatus(const std::string& label,
                                                                 int32_t amount) {
    auto block = std::make_shared<platform::gpu::Sprite>();
    auto title =
        utils::DrawUtils::createTitleLabel(*block, 0, 0, toInt32(kCounterHeight * scaleFactor),
                                           label, kCaptionSize * scaleFactor, "bothDirections");
    auto counter = std::make_shared<ui::coins::CoinCounter>(amount);
    // The block is returned without a parent; the caller places it and can find the counter by
    // this name.
    counter->setName("cc");
    counter->setScale(kCounterHeight * scaleFactor / counter->height());
    counter->setX(title->x() + title->width());
    counter->setY(title->y());
    block->addChild(counter);
    return block;
}

std::shared_ptr<ui::buttons::IconButton> Overlay::addCloseButton(std::function<void()> callback) {
    return addTopRightIconButton(ui::buttons::IconButton::CLOSE, std::move(callback));
}

std::shared_ptr<ui::buttons::IconButton> Overlay::addBackButton(std::function<void()> callback) {
    return addTopRightIconButton(ui::buttons::IconButton::BACK, std::move(callback));
}

std::shared_ptr<ui::buttons::IconButton> Overlay::addTopRightIconButton(
    const std::string& icon, std::function<void()> callback) {
    auto button = makeTopRightButton(icon, std::move(callback));
    // Added to the overlay and not to contentLevel, so it does not move with panelY and does not
    // count in contentHei.
    addChild(button);
    return button;
}

}  // namespace hidden_objects::overlays
