/*
 * Builds the chooser's panel, slides it in, and plays the same timeline backwards before going to
 * another page. The title, subheading and game buttons are stacked downwards through nextY, and
 * buildEntrance then animates them from outside positions to where they were laid out. A tap on a
 * game and the close button both end in leave(), and chosen_ carries the difference: when the
 * reversed timeline completes, an empty value leads to the return page and a game id to the
 * mini-game host.
 */
#include "game/hidden_objects/screens/MiniGames.h"

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "game/hidden_objects/utils/executeAfterFrames.h"

namespace hidden_objects::screens {

using platform::gpu::Container3D;
using platform::gpu::DisplayObject;
using utils::toInt32;

namespace {

constexpr double kPanelTop = 0.1;
constexpr double kTitleSize = 48;
constexpr double kSubheadingSize = 30;
constexpr double kButtonStep = 130;
constexpr double kSlideShare = 1.5;
constexpr double kTurn = 1.5;
constexpr double kTitleFrom = 0.25;
constexpr double kSubheadingFrom = 0.3;

// An id other than GAME_PAIRS gets the Match 3 text, and the coins flag changes only that text,
// not Memory's.
std::string label(const std::string& id, bool coins) {
    if (id == MiniGames::GAME_PAIRS)
        return "<span class='miniGamesOffset'><h1 class='minigames'>Memory</h1>\n<p "
               "class='minigames'>Memorize card locations<br>and match them in pairs</p></span>";
    if (coins)
        return "<span class='miniGamesOffset'><h1 class='minigames'>Match 3</h1>\n<p "
               "class='minigames'>Earn coins by matching <br>in groups of three or "
               "more!</p></span>";
    return "<span class='miniGamesOffset'><h1>Match 3</h1>\n<p>Match gems in groups<br>of three "
           "or more</p></span>";
}

}  // namespace

MiniGames::MiniGames() {
    setName("MiniGames");
    use3D = true;
    setup(toInt32(hei * kPanelTop));
    reportLevelSelect();
    closeBtn_ = addCloseButton(whileAlive([this] { close(); }));
    // Comes last because the tweens need the finished layout: title_, subheading_, buttons_ and
    // closeBtn_ must be set, with their positions final, before the timeline is made.
    buildEntrance();
}

void MiniGames::createContent() {
    const int32_t v = vMargin;
    auto title = utils::DrawUtils::createTitleLabel(*contentLevel, margin, nextY, contentWid,
                                                    "Mini games", kTitleSize * scaleFactor);
    title->setName("title");
    title_ = title;
    nextY += toInt32(title->height() + 2 * v);
    auto sub = utils::DrawUtils::createTitleLabel(
        *contentLevel, margin, nextY, contentWid,
        useCoins ? "Play minigames to earn more \ncoins and unlock bonus features!"
                 : "Enjoy these \nfun minigames.",
        kSubheadingSize * scaleFactor);
    sub->setName("subheading");
    subheading_ = sub;
    nextY += toInt32(sub->height() + 2 * v);
    // The configured order is the order on screen. An id that is unknown or switched off is
    // skipped and takes up no height.
    for (const auto& id : config->minigames_xml)
        if ((id == GAME_PAIRS && config->includeMemory) ||
            (id == GAME_MATCH3 && config->includeMatch3))
            addGameButton(id);
}

void MiniGames::addGameButton(const std::string& id) {
    auto button = std::make_shared<ui::buttons::MainMenuButton>(
        btnXpos, nextY, label(id, useCoins), [pressed = whileAlive([this, id] {
                                                  choose(id);
                                              })](ui::buttons::MainMenuButton&) { pressed(); },
        id, Config::BTN_TYPE_MINIGAMES, false, id);
    contentLevel->addChild(button);
    buttons_.push_back(button);
    // The step is fixed and does not depend on the button's own height: with scaleFactor 1 and
    // vMargin 10 the next button starts 130 + 20 = 150 lower.
    nextY += toInt32(kButtonStep * scaleFactor) + 2 * vMargin;
}

void MiniGames::buildEntrance() {
    anim = platform::tween::Timeline::create();
    const double frames = animSpeed * kSlideShare;
    const double stagger = config->animStagger * kSlideShare;
    double at = 0;
    // Each tween runs from the given values to the ones the target has now, so the layout is the
    // end state. Starts are spaced by the stagger, counted in frames: an animStagger of 4 gives 4
    // * 1.5 = 6, so the targets start at 0, 6, 12 and so on. A null target returns before the time
    // advances and leaves no gap.
    auto add = [&](const std::shared_ptr<DisplayObject>& target,
                   std::vector<platform::tween::TweenProperty> properties,
                   platform::tween::EaseFunction ease) {
        if (!target)
            return;
        platform::tween::TweenVars vars;
        vars.useFrames = true;
        vars.ease = std::move(ease);
        anim->add(platform::tween::Tween::from(platform::tween::TweenTarget::of(target), frames,
                                               std::move(properties), std::move(vars)),
                  at);
        at += stagger;
    };
    using platform::tween::Ease;
    for (auto [label, from] :
         {std::pair{title_, kTitleFrom}, std::pair{subheading_, kSubheadingFrom}})
        add(label,
            {property(label, &DisplayObject::y, &DisplayObject::setY, hei * from),
             property(label, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)},
            Ease::quintOut);
    // Match 3 always slides in first, from the right; Memory from the left.
    for (const char* id : {GAME_MATCH3, GAME_PAIRS})
        for (const auto& b : buttons_)
            if (b->id == id) {
                const bool left = b->id == GAME_PAIRS;
                // With wid 480 and margin 24 the offset is 528, so Match 3 starts beyond the right
                // edge and Memory starts at -528.
                const double off = wid + 2.0 * margin;
                add(b,
                    {property(b, &DisplayObject::x, &DisplayObject::setX, left ? -off : off),
                     property(b, &Container3D::rotationY, &Container3D::setRotationY,
                              left ? -kTurn : kTurn)},
                    Ease::quintOut);
            }
    add(closeBtn_, {property(closeBtn_, &DisplayObject::x, &DisplayObject::setX, wid)},
        Ease::backOut);
    anim->setOnReverseComplete(whileAlive([this] {
        // Holds a reference for the length of the call, so the screen outlives its handler even if
        // the base's completion step drops the last other owner.
        auto self = shared_from_this();
        onReverseAnimComplete();
    }));
    anim->play();
}

void MiniGames::choose(const std::string& id) {
    // Once an exit has begun a second tap is ignored, so the destination cannot change midway.
    // Inside the configurator a tap does nothing at all.
    if (leaving_ || gameInsideConfigurator)
        return;
    SELECTED_GAME = id;
    // SELECTED_GAME starts as a valid game and keeps its value between visits, so it cannot tell a
    // choice from a close; chosen_ records that for this visit.
    chosen_ = id;
    leave();
}

void MiniGames::close() {
    if (leaving_)
        return;
    if (rootInst)
        rootInst->show3rdPartyAd = false;
    chosen_.clear();
    leave();
}

void MiniGames::leave() {
    // The flag is not reset, so one screen leaves once. Without a timeline there is no completion
    // to wait for, and the final step runs directly.
    leaving_ = true;
    if (anim)
        anim->reverse();
    else
        onReverseAnimComplete();
}

void MiniGames::onReverseAnimComplete() {
    Overlay::onReverseAnimComplete();
    auto* root = rootInst;
    if (!root)
        return;
    if (chosen_.empty()) {
        root->loadReturnToPage();
        return;
    }
    // The page change waits one frame, and the inner handler captures the router pointer instead
    // of this.
    utils::executeAfterFrames(whileAlive([root] { root->loadPageByID("mini_game"); }), 1);
}

}  // namespace hidden_objects::screens
