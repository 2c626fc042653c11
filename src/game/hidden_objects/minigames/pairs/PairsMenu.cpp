/*
 * Builds a column of big menu buttons and slides it in and out. The constructor places the buttons
 * at rest, and the first time on stage builds the entrance timeline. A press or the back key only
 * notes what was asked and plays that timeline backwards; onReverseAnimComplete then runs
 * onSelected_ or onBack. leaving_ is never cleared, so one menu object gives one answer.
 */
#include "game/hidden_objects/minigames/pairs/PairsMenu.h"

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "game/hidden_objects/utils/executeAfterFrames.h"

namespace hidden_objects::minigames::pairs {

using platform::gpu::Container3D;
using platform::gpu::DisplayObject;
using utils::toInt32;

namespace {
constexpr double kTop = 0.35;
constexpr double kTurn = 1.5;
constexpr double kSlideShare = 1.5;
}  // namespace

PairsMenu::PairsMenu(std::vector<PairsMenuEntry> entries, int32_t step, Selected onSelected,
                     bool ignoredInConfigurator)
    : entries_(std::move(entries)),
      onSelected_(std::move(onSelected)),
      ignoredInConfigurator_(ignoredInConfigurator) {
    use3D = true;
    contentLevel = std::make_shared<Container3D>();
    contentLevel->setName("contentLevel");
    addChild(contentLevel);
    int32_t y = toInt32(hei * kTop);
    for (const auto& entry : entries_) {
        auto button = std::make_shared<ui::buttons::MainMenuButton>(
            btnXpos, y, entry.label, [pressed = whileAlive([this, id = entry.id] {
                                          press(id);
                                      })](ui::buttons::MainMenuButton&) { pressed(); },
            entry.id, Config::BTN_TYPE_MINIGAMES, false, entry.icon);
        contentLevel->addChild(button);
        buttons_.push_back(button);
        // With hei = 600, step = 120 and vMargin = 10 the buttons start at y 210, 350 and 490.
        y += step + 2 * vMargin;
    }
}

void PairsMenu::onAddedToStage() {
    if (!anim)
        buildEntrance();
}

void PairsMenu::buildEntrance() {
    anim = platform::tween::Timeline::create();
    const double off = wid + 2.0 * margin;
    const double stagger = config->animStagger * kSlideShare;
    for (size_t k = 0; k < buttons_.size(); ++k) {
        const auto& b = buttons_[k];
        const bool left = entries_[k].fromLeft;
        platform::tween::TweenVars vars;
        // Duration and stagger are counted in frames: with animStagger = 4 the buttons start at
        // frames 0, 6 and 12.
        vars.useFrames = true;
        vars.ease = platform::tween::Ease::quintOut;
        anim->add(platform::tween::Tween::from(
                      platform::tween::TweenTarget::of(b), animSpeed * kSlideShare,
                      {property(b, &DisplayObject::x, &DisplayObject::setX, left ? -off : off),
                       property(b, &Container3D::rotationY, &Container3D::setRotationY,
                                left ? -kTurn : kTurn)},
                      std::move(vars)),
                  k * stagger);
    }
    anim->setOnReverseComplete(whileAlive([this] {
        // Holds the menu while the handler runs, in case closing the overlay drops its last other
        // reference.
        auto self = shared_from_this();
        onReverseAnimComplete();
    }));
    anim->play();
}

void PairsMenu::press(const std::string& id) {
    // The first press or back wins. The configurator flag blocks choices but not the way back.
    if (leaving_ || (ignoredInConfigurator_ && gameInsideConfigurator))
        return;
    leaving_ = true;
    chosen_ = id;
    slideOut();
}

void PairsMenu::close() {
    if (leaving_)
        return;
    leaving_ = true;
    goingBack = true;
    slideOut();
}

void PairsMenu::slideOut() {
    // Without an entrance there is nothing to play back, so the end is called directly.
    if (anim)
        anim->reverse();
    else
        onReverseAnimComplete();
}

void PairsMenu::onReverseAnimComplete() {
    Overlay::onReverseAnimComplete();
    // Putting the answer off lets the overlay finish closing before onSelected_ or onBack builds
    // what comes next.
    utils::executeAfterFrames(whileAlive([this] {
        if (goingBack) {
            if (onBack)
                onBack();
        } else if (onSelected_) {
            onSelected_(chosen_);
        }
    }));
}

}  // namespace hidden_objects::minigames::pairs
