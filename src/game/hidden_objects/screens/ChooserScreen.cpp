/*
 * Lays out a column of choice buttons with a back button and plays them in on one timeline. An
 * unlocked press or the back button goes to leave(), which stores the choice in pending_ and
 * reverses that timeline; when the reversal ends, the subclass's act() receives the choice. A
 * locked press opens the coin panel and the screen stays. Delayed callbacks hold a weak reference
 * to alive_, which cleanUp() replaces to cancel them.
 */
#include "game/hidden_objects/screens/ChooserScreen.h"

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/overlays/Overlay.h"
#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "game/hidden_objects/utils/executeAfterFrames.h"
#include "platform/gpu/display/Image.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"

namespace hidden_objects::screens {

using platform::gpu::DisplayObject;
using platform::tween::Ease;
using platform::tween::Tween;
using platform::tween::TweenProperty;
using utils::toInt32;

namespace {

constexpr double kButtonGap = 0.07;
constexpr double kEntranceTurn = 1.5;

}  // namespace

ChooserScreen::ChooserScreen(double menuHeightFactor, double bandTop)
    : MenuScreen(BUTTONS, menuHeightFactor), bandTop_(bandTop) {}

void ChooserScreen::onAddedToStage() {
    buttonLevel = std::make_shared<platform::gpu::Container3D>();
    buttonLevel->setName("buttonLevel");
    addChild(buttonLevel);
    init3D();
    if (rootInst) {
        // An alpha of NaN means the colour scheme sets none, and 0.5 is used.
        const double alpha = ui::colors::ColorScheme::menu_bg_alpha;
        rootInst->createBG(true, toInt32(hei * bandTop_), menuHeight, margin,
                           std::isnan(alpha) ? 0.5 : alpha);
    }
    buildButtons();
    if (rootInst)
        rootInst->onBackButtonPressed = nullptr;
    std::weak_ptr<int> alive = alive_;
    backButton_ = overlays::Overlay::getBackButton([this, alive] {
        if (!alive.expired())
            leave("back");
    });
    addChild(backButton_);
    // Comes last because the entrance animates buttons_ and backButton_, which must both exist by
    // now.
    buildEntrance();
}

void ChooserScreen::buildButtons() {
    // This writes to the shared configuration, and does so before the buttons of that type are
    // made.
    Config::buttonsConfig[Config::BTN_TYPE_DIFFICULTY].height = btnHeight;
    int32_t y = toInt32(hei * bandTop_) + hMargin;
    std::weak_ptr<int> alive = alive_;
    for (const auto& entry : entries()) {
        auto button = std::make_shared<ui::buttons::MainMenuButton>(
            btnXpos, y, entry.label,
            [this, alive, entry](ui::buttons::MainMenuButton&) {
                if (!alive.expired())
                    press(entry);
            },
            entry.id, Config::BTN_TYPE_DIFFICULTY, entry.locked, entry.icon, entry.lockBadge);
        buttonLevel->addChild(button);
        buttons_.push_back(button);
        // A btnHeight of 100 gives a step of 107, so the gap grows with the buttons.
        y += btnHeight + toInt32(btnHeight * kButtonGap);
    }
}

void ChooserScreen::buildEntrance() {
    anim = platform::tween::Timeline::create();
    const double speed = config->animSpeed;
    const double stagger = config->animStagger;
    double at = 0;
    for (size_t k = 0; k < buttons_.size(); ++k) {
        const auto& b = buttons_[k];
        // Even rows enter from beyond the right edge and odd rows from beyond the left. Each row
        // starts one stagger after the one before, and the back button follows the last row.
        const double fromX = k % 2 == 0 ? wid * 1.2 : -wid * 1.2;
        platform::tween::TweenVars vars;
        vars.useFrames = true;
        vars.ease = Ease::sineOut;
        anim->add(Tween::from(
                      platform::tween::TweenTarget::of(b), speed,
                      {TweenProperty::of(b, &DisplayObject::x, &DisplayObject::setX, fromX),
                       TweenProperty::of(b, &platform::gpu::Container3D::rotationY,
                                         &platform::gpu::Container3D::setRotationY, kEntranceTurn)},
                      std::move(vars)),
                  at);
        at += stagger;
    }
    platform::tween::TweenVars vars;
    vars.useFrames = true;
    vars.ease = Ease::backOut;
    anim->add(
        Tween::from(platform::tween::TweenTarget::of(backButton_), speed,
                    {TweenProperty::of(backButton_, &DisplayObject::x, &DisplayObject::setX, wid)},
                    std::move(vars)),
        at);
    std::weak_ptr<int> alive = alive_;
    anim->setOnReverseComplete([this, alive] {
        if (alive.expired())
            return;
        // The action waits until the timeline's own callback has returned. The screen may be
        // cleaned up during that wait, so alive is tested a second time.
        utils::executeAfterFrames([this, alive] {
            if (!alive.expired())
                act(pending_);
        });
    });
    anim->play();
}

void ChooserScreen::press(const ChooserEntry& entry) {
    if (leaving_)
        return;
    // Stored before the configurator check, so pendingChoice() reports the press even when nothing
    // else happens.
    pending_ = entry.id;
    if (gameInsideConfigurator)
        return;
    if (entry.locked) {
        openUnlock(entry);
        return;
    }
    leave(entry.id);
}

void ChooserScreen::leave(const std::string& choice) {
    if (leaving_)
        return;
    // Nothing in this class sets this back to false, so the first exit wins and later presses are
    // ignored.
    leaving_ = true;
    pending_ = choice;
    for (const auto& b : buttons_)
        b->inOutTransition();
    if (anim)
        anim->reverse();
    else
        act(pending_);
}

void ChooserScreen::openUnlock(const ChooserEntry& entry) {
    const auto spec = unlockSpec();
    if (rootInst)
        rootInst->unlockScreenInitiatorID = spec.pageID;
    auto texture = assetsManager ? assetsManager->getTexture(entry.icon) : nullptr;
    auto picture = texture ? std::make_shared<platform::gpu::Image>(texture) : nullptr;
    // The callback outlives this call, so it keeps its own copy of the id. It also holds root
    // itself, so refreshing after recordUnlock() reads no member of a screen that may be going
    // away.
    const std::string id = entry.id;
    auto* root = rootInst;
    addChild(std::make_shared<overlays::unlock::TokensGenericUnlock>(
        spec.type,
        [this, id, root] {
            recordUnlock(id);
            if (root)
                root->update();
        },
        spec.header, "Do you want to unlock\n" + entry.unlockName + spec.captionEnd, entry.price,
        picture, nullptr, spec.logName));
}

void ChooserScreen::cleanUp() {
    // Dropping the old token expires the weak references held by earlier callbacks, while the new
    // one lets the screen be built again.
    alive_ = std::make_shared<int>(0);
    if (anim)
        anim->kill();
    // Tweens are killed while the buttons are still held, before the lists are cleared and the
    // children removed.
    for (const auto& b : buttons_)
        platform::tween::TweenClock::shared().killTweensOf(static_cast<DisplayObject*>(b.get()));
    if (backButton_)
        platform::tween::TweenClock::shared().killTweensOf(
            static_cast<DisplayObject*>(backButton_.get()));
    buttons_.clear();
    backButton_.reset();
    MenuScreen::cleanUp();
    removeChildren(0, -1, true);
}

}  // namespace hidden_objects::screens
