/*
 * Builds a menu button from a skin, a label and up to two icons placed according to its type, and
 * runs its presses and its golden shimmer. A press clicks, tells onPressStarted and leads to
 * onSelected, by way of a flash unless the button is locked. An unlocked lottery button also
 * alternates between a resting and a golden look with sparkles: shimmerIn and shimmerOut hand over
 * to each other through waitThen. inOutTransition ends that cycle; dispose and the destructor call
 * it too.
 */
#include "game/hidden_objects/ui/buttons/MainMenuButton.h"

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "game/hidden_objects/utils/fx/FlashFX.h"
#include "platform/gpu/GpuRuntime.h"

namespace hidden_objects::ui::buttons {

using platform::gpu::DisplayObject;
using platform::gpu::Image;
using platform::gpu::ui::SkinnedButton;
using platform::tween::Ease;
using platform::tween::TweenProperty;
using utils::toInt32;

namespace {

constexpr double kFlashSeconds = 0.5;
constexpr double kLockedSaturation = -0.9;
constexpr double kIconBig = 0.76;
constexpr double kIconDifficulty = 0.7;
constexpr double kIconAux = 0.3;
constexpr double kIconMinigames = 0.8;
constexpr double kLockedIconAlpha = 0.5;
constexpr double kInset = 0.05;
constexpr double kMinigamesLabelShift = 0.04;
constexpr double kShimmerWaitMs = 3000;
constexpr double kShimmerInSeconds = 1.2;
constexpr double kSparklesInSeconds = 2;
constexpr double kShimmerOutSeconds = 0.5;
constexpr double kSparklesOutSeconds = 1;

// An empty name means no icon and yields null silently, while a missing texture is traced first.
// The width follows the picture's proportions: a 200 by 100 texture at height 76 becomes 152 wide.
std::shared_ptr<Image> iconImage(const std::string& name, double height) {
    if (name.empty())
        return nullptr;
    auto texture = Root::assets ? Root::assets->getTexture(name) : nullptr;
    if (!texture) {
        utils::qmtrace("MainMenuButton: no icon " + name);
        return nullptr;
    }
    auto image = std::make_shared<Image>(texture);
    image->setHeight(height);
    image->setWidth(height * texture->width() / texture->height());
    return image;
}

// The size an image shows at once placed: its width and height are read before it has a
// parent, when bounds leave its own scale out.
double shownWidth(const Image& image) {
    return image.texture()->width() * image.scaleX();
}
double shownHeight(const Image& image) {
    return image.texture()->height() * image.scaleY();
}

// Starts fast and slows towards the end; onComplete may be left empty.
platform::tween::TweenVars quintOut(std::function<void()> onComplete = nullptr) {
    platform::tween::TweenVars vars;
    vars.ease = Ease::quintOut;
    vars.onComplete = std::move(onComplete);
    return vars;
}

}  // namespace

MainMenuButton::MainMenuButton(int32_t posX, int32_t posY, std::string txt, Action onSelected,
                               std::string id, std::string buttonType, bool locked,
                               std::string icoName, const std::string& auxIcoName)
    : locked(locked),
      id(std::move(id)),
      icoName(std::move(icoName)),
      onSelected(std::move(onSelected)),
      buttonType(std::move(buttonType)),
      config(&Config::getInstance()),
      _scale(Engine::SCALE),
      posX(posX),
      posY(posY),
      txt(std::move(txt)) {
    // layout creates the button, so it must come before the listener, and before startShimmer,
    // which reads the button's size.
    layout(auxIcoName);
    pressed_ = button->addEventListener(SkinnedButton::TRIGGERED, [this](auto&) { onPressed(); });
    setX(posX);
    setY(posY);
    // The parameter id has been moved from by now, so the member is read through this.
    setName(this->id);
    if (this->id == LOTTERY && !locked)
        startShimmer();
}

MainMenuButton::~MainMenuButton() {
    // Does nothing if dispose has already stopped the shimmer.
    inOutTransition();
}

void MainMenuButton::layout(const std::string& auxIcoName) {
    // A type without an entry of its own gets the metrics of "regular".
    auto metrics = Config::buttonsConfig.count(buttonType) ? Config::buttonsConfig[buttonType]
                                                           : Config::buttonsConfig["regular"];
    const double yOff = metrics.y;
    const double w = metrics.width;
    const double h = metrics.height;
    const bool big = buttonType == Config::BTN_TYPE_GLF || buttonType == Config::BTN_TYPE_CXP;
    button = std::make_shared<SkinnedButton>();
    button->setDefaultSkin(big ? config->mainMenuBtnBig_img() : config->mainMenuBtn_img());
    button->setLabel(txt);
    button->setLabelOffset({0, yOff});
    button->setSize(w, h);
    addChild(button);
    if (big) {
        icon_ = iconImage(icoName, kIconBig * h);
        if (icon_) {
            icon_->setSmoothing(platform::gpu::Smoothing::Trilinear);
            // The icon is centred on the face: w 200 and an icon 60 wide give x 70. Vertically it
            // shares the label's offset yOff.
            icon_->setX((w - shownWidth(*icon_)) / 2);
            icon_->setY((h - shownHeight(*icon_)) / 2 + yOff);
        }
    } else if (buttonType == Config::BTN_TYPE_DIFFICULTY) {
        icon_ = iconImage(icoName, kIconDifficulty * h);
        if (icon_) {
            // Leaves a tenth of the width free on the right: w 300 and an icon 70 wide give x 200.
            icon_->setX(toInt32(w - shownWidth(*icon_) - 0.1 * w));
            icon_->setY(toInt32((h - shownHeight(*icon_)) / 2 + yOff));
            // The second icon exists only on a locked button of this type. The main icon is dimmed
            // only if that second picture was found.
            auxIcon_ = locked ? iconImage(auxIcoName, kIconAux * h) : nullptr;
            if (auxIcon_) {
                icon_->setAlpha(kLockedIconAlpha);
                // Lines up the right edges: with the main icon at 200 and 70 wide, a second icon
                // 30 wide goes to 240.
                auxIcon_->setX(icon_->x() + shownWidth(*icon_) - shownWidth(*auxIcon_));
                auxIcon_->setY(icon_->y());
            }
        }
        alignLabelLeft(toInt32(kInset * w));
    } else if (buttonType == Config::BTN_TYPE_MINIGAMES) {
        // Beside the label, so the skinned button places it.
        auto side = iconImage(icoName, kIconMinigames * h);
        if (side) {
            // The picture goes to the skinned button and icon_ stays null, so the loop below does
            // not add it a second time.
            button->setDefaultIcon(side);
            button->setIconPosition(SkinnedButton::IconPosition::Left);
            button->setIconOffset({0, 2 * yOff});
        }
        alignLabelLeft(toInt32(kInset * w));
        // Replaces the offset set above, so yOff has to be given again.
        button->setLabelOffset({double(toInt32(kMinigamesLabelShift * w)), yOff});
    }
    // Icons lie over the skin and take no touches, so presses reach the button.
    for (auto* image : {icon_.get(), auxIcon_.get()}) {
        if (!image)
            continue;
        image->setTouchable(false);
        // icon_ comes first in the loop, so the second icon is added after it and lies on top.
        addChild(image->shared_from_this());
    }
    // Being locked takes precedence over the hue shift: a locked button loses most of its colour
    // and is not shifted. With neither, the filter stays null.
    if (locked) {
        defaulColorMatrixFilter = std::make_shared<platform::gpu::ColorMatrixFilter>();
        defaulColorMatrixFilter->adjustSaturation(kLockedSaturation);
    } else if (config->main_menu_hue_shift != 0) {
        defaulColorMatrixFilter = std::make_shared<platform::gpu::ColorMatrixFilter>();
        defaulColorMatrixFilter->adjustHue(config->main_menu_hue_shift);
    }
    restingFilter();
}

void MainMenuButton::alignLabelLeft(double inset) {
    button->setHorizontalAlign(SkinnedButton::Align::Left);
    button->setPaddingLeft(inset);
    // The lines of the label start at its left edge too.
    auto format = button->labelField().format();
    // format is a copy, so the change reaches the label only through setTextFormat.
    format.hAlign = platform::gpu::text::HAlign::Left;
    button->setTextFormat(format);
}

// Also puts the normal look back after a shimmer, when the skin still carries the golden filter.
void MainMenuButton::restingFilter() {
    if (auto* s = skin())
        s->setFilter(defaulColorMatrixFilter);
}

void MainMenuButton::onPressed() {
    SoundManager::getInstance().playClick();
    if (onPressStarted)
        onPressStarted(*this);
    // act may run after the button is gone, in which case it does nothing. While onSelected runs,
    // the locked pointer keeps the button alive.
    std::weak_ptr<MainMenuButton> weak =
        std::static_pointer_cast<MainMenuButton>(shared_from_this());
    auto act = [weak] {
        if (auto self = weak.lock(); self && self->onSelected)
            self->onSelected(*self);
    };
    // A locked button still reports its press, but at once and without a flash; what the press
    // then means is up to onSelected.
    if (locked) {
        act();
        return;
    }
    // Each press flashes and acts on its own, as the button has no guard of its own.
    utils::fx::FlashFX::create(button->defaultSkin(), kFlashSeconds, 1, act,
                               config->main_menu_hue_shift);
}

// Presses no longer arrive after this, but a running shimmer goes on.
void MainMenuButton::clean() {
    pressed_.remove();
}

void MainMenuButton::setLabel(const std::string& html) {
    txt = html;
    button->setLabel(html);
}

void MainMenuButton::startShimmer() {
    particlesOn = true;
    auto description = config->menuParticle;
    // The sizes in the configuration are unscaled. description is a copy, so scaling it leaves the
    // shared configuration as it was.
    description.startSize *= _scale;
    description.endSize *= _scale;
    description.endSizeVariance *= _scale;
    const double w = button->buttonWidth();
    const double h = button->buttonHeight();
    description.emitterX = w / 2;
    description.emitterY = h / 2;
    // Half the size as variance around the centre spreads the sparkles over the whole face: w 200
    // gives 100 plus or minus 100.
    description.emitterXVariance = w / 2;
    description.emitterYVariance = h / 2;
    ps =
        std::make_shared<platform::gpu::particles::ParticleDisplay>(description, config->psTexture);
    psMask_ = std::make_shared<platform::gpu::Sprite>();
    psMask_->setTouchable(false);
    // Clips the sparkles to the inside of the skin. At scale 1, a 200 by 60 button gives a clip
    // from 3 to 191 across and from 2 to 47 down.
    psMask_->setClipRect(
        platform::gpu::Rectangle{3 * _scale, 2 * _scale, w - 12 * _scale, h - 15 * _scale});
    psMask_->addChild(ps);
    addChild(psMask_);
    ps->setAlpha(1);
    ps->start();
    // The clock advances the particles; inOutTransition must take them off it again.
    if (auto* display = platform::gpu::GpuRuntime::current())
        display->clock().add(ps);
    waitThen(&MainMenuButton::shimmerIn);
}

// Runs step once after 3 s, provided the shimmer is still on. Without a run loop the cycle ends
// here.
void MainMenuButton::waitThen(void (MainMenuButton::*step)()) {
    auto* loop = platform::runtime::RunLoop::current();
    if (!loop)
        return;
    std::weak_ptr<int> alive = alive_;
    timeOut = loop->callLater(kShimmerWaitMs, [this, alive, step] {
        // alive is tested first because particlesOn is read through this, which is invalid once
        // the button is destroyed.
        if (!alive.expired() && particlesOn)
            (this->*step)();
    });
}

void MainMenuButton::shimmerIn() {
    // Must be set before the tween starts, as setColorMatrix reads it on each step.
    resetingGoldenAnim = false;
    colorMatrixFilter = std::make_shared<platform::gpu::ColorMatrixFilter>();
    std::weak_ptr<int> alive = alive_;
    auto target = platform::tween::TweenTarget::watched(this, alive_);
    colorTween_ = platform::tween::Tween::to(
        target, kShimmerInSeconds,
        {{[this] { return colorMatrix(); }, [this](double v) { setColorMatrix(v); }, GOLDEN}},
        quintOut([this, alive] {
            // The colour tween leads here. The sparkles take 0.8 s longer but are finished well
            // within the 3 s wait. On the first round they are already at full alpha, so their
            // tween changes nothing visible.
            if (!alive.expired())
                waitThen(&MainMenuButton::shimmerOut);
        }));
    sparkleTween_ = platform::tween::Tween::to(
        platform::tween::TweenTarget::of(ps), kSparklesInSeconds,
        {TweenProperty::of(ps, &DisplayObject::alpha, &DisplayObject::setAlpha, 1)}, quintOut());
}

void MainMenuButton::shimmerOut() {
    // From the first step the lifts of saturation, contrast and brightness drop to 0, and only the
    // hue eases back.
    resetingGoldenAnim = true;
    std::weak_ptr<int> alive = alive_;
    colorTween_ = platform::tween::Tween::to(
        platform::tween::TweenTarget::watched(this, alive_), kShimmerOutSeconds,
        {{[this] { return colorMatrix(); }, [this](double v) { setColorMatrix(v); },
          config->main_menu_hue_shift}},
        quintOut());
    sparkleTween_ = platform::tween::Tween::to(
        platform::tween::TweenTarget::of(ps), kSparklesOutSeconds,
        {TweenProperty::of(ps, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)},
        quintOut([this, alive] {
            // Here the sparkles lead, as they fade for 1 s against 0.5 s for the colour. A full
            // round thus takes about 1.2 + 3 + 1 + 3 = 8.2 s.
            if (!alive.expired())
                waitThen(&MainMenuButton::shimmerIn);
        }));
}

// One value drives the whole golden look. While turning golden, v = -0.4 shifts the hue by -0.4,
// raises saturation and contrast by 0.6 and brightness by 0.5. A v below -1 counts as 0, so lift
// is not negative.
void MainMenuButton::setColorMatrix(double v) {
    if (v < -1)
        v = 0;
    _colorMatrix = v;
    if (!colorMatrixFilter)
        colorMatrixFilter = std::make_shared<platform::gpu::ColorMatrixFilter>();
    // Clears the previous step's adjustments, which would otherwise add up over the tween.
    colorMatrixFilter->reset();
    colorMatrixFilter->adjustHue(v);
    const double lift = resetingGoldenAnim ? 0 : v + 1;
    colorMatrixFilter->adjustSaturation(lift);
    colorMatrixFilter->adjustContrast(lift);
    colorMatrixFilter->adjustBrightness(resetingGoldenAnim ? 0 : v + 0.9);
    if (auto* s = skin())
        s->setFilter(colorMatrixFilter);
}

void MainMenuButton::inOutTransition() {
    // Makes repeated calls harmless, and returns at once for buttons that never shimmered.
    if (!particlesOn)
        return;
    particlesOn = false;
    for (auto* t : {&colorTween_, &sparkleTween_}) {
        // The tweens have to stop before restingFilter, or a later step would put the golden
        // filter back on the skin.
        if (*t)
            (*t)->kill();
        t->reset();
    }
    restingFilter();
    timeOut.cancel();
    if (ps) {
        ps->stop(true);
        // Undoes the registration from startShimmer while ps still points to the particles.
        if (auto* display = platform::gpu::GpuRuntime::current())
            display->clock().remove(ps.get());
        psMask_->removeFromParent(true);
        ps.reset();
        psMask_.reset();
    }
}

void MainMenuButton::dispose() {
    // The shimmer's parts are children of this button, so they are taken down before the base
    // disposes of the container.
    inOutTransition();
    pressed_.remove();
    Container3D::dispose();
}

}  // namespace hidden_objects::ui::buttons
