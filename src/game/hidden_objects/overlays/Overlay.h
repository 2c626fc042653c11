#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/hidden_objects/ui/buttons/IconButton.h"
#include "game/hidden_objects/ui/coins/CoinCounter.h"
#include "game/hidden_objects/utils/LayerTilt.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/Container3D.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/render/BlendMode.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"

namespace hidden_objects {
class Config;
class Engine;
class LocalStorage;
class Root;
class SoundManager;
}  // namespace hidden_objects

namespace hidden_objects::overlays {

/// The base of every modal panel and of the pages built as a panel over the whole screen:
/// a backdrop layer and a content layer the subclass fills (createContent), the framed panel
/// over a dimmed or textured screen, a staggered frame-counted entrance played in reverse to
/// leave, the back key, a top-right button, coin widgets, the host's advert box and an
/// optional tilt of the content. It lives until it removes itself or its parent removes it.
class Overlay : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.Overlay";
    static constexpr double ROTATION_EASING = 11;
    /// The stage's field of view once an overlay tilts, in radians.
    static constexpr double TILT_FIELD_OF_VIEW = 0.8;
    static constexpr double TILT_LIMIT = 0.2;
    /// The share of animStagger between the starts of two entrance tweens.
    static constexpr double STAGGER_SHARE = 0.6;

    explicit Overlay(double panelBGAlpha = 0.9);
    ~Overlay() override;
    std::string className() const override { return CLASS_NAME; }

    /// A top-right icon button named "closeBtn", not added anywhere.
    static std::shared_ptr<ui::buttons::IconButton> makeTopRightButton(
        const std::string& icon, std::function<void()> callback);
    /// The top-right button with the back glyph (menu screens use it).
    static std::shared_ptr<ui::buttons::IconButton> getBackButton(std::function<void()> callback);

    /// Whom a subclass calls when it leaves backwards.
    std::function<void()> onBack;

    /// Count-up on the balance counter; without one the callback runs at once.
    void showCoinsRewardAnimation(int32_t coinAmountAwarded,
                                  std::function<void()> onAnimationFinished = nullptr,
                                  std::weak_ptr<ui::coins::CoinCounter> removeFromCounter = {});
    /// A captioned coin counter line in the content.
    std::shared_ptr<ui::coins::CoinCounter> addMoneyLabel(const std::string& caption,
                                                          int32_t amount, double y);
    /// A title label with a counter named "cc" beside it, not added anywhere.
    std::shared_ptr<platform::gpu::Sprite> createCoinStatus(const std::string& label,
                                                            int32_t amount);
    std::shared_ptr<ui::buttons::IconButton> addCloseButton(std::function<void()> callback);
    std::shared_ptr<ui::buttons::IconButton> addBackButton(std::function<void()> callback);
    std::shared_ptr<ui::buttons::IconButton> addTopRightIconButton(const std::string& icon,
                                                                   std::function<void()> callback);

    /// The back key's action while this overlay holds the slot; the base's does nothing.
    virtual void close() {}

    // What tests and owners read.
    const std::shared_ptr<platform::tween::Timeline>& entrance() const { return anim; }
    platform::gpu::Container3D* content() const { return contentLevel.get(); }
    platform::gpu::Sprite* backdrop() const { return bgLevel.get(); }
    double tiltX() const { return tilt_.x(); }
    double tiltY() const { return tilt_.y(); }
    bool adWasRemoved() const { return adRemoved; }
    int32_t contentHeight() const { return contentHei; }

protected:
    /// Runs each time the overlay reaches the stage, after the tilt starts.
    virtual void onAddedToStage() {}
    /// Builds the layers, the content and the backdrop, and fades the overlay in.
    void setup(int32_t panelY, bool transparentBG = false);
    /// Builds and starts the entrance timeline.
    void animateIn();
    /// Plays the entrance backwards from where it stands.
    void playTransitionOut();
    /// The reversed entrance has reached its start: the overlay's own tweens end and the
    /// menu buttons stop listening. Subclasses call it first, then close or go on.
    virtual void onReverseAnimComplete();
    /// Fills contentLevel from nextY down and pushes the subclass's from-tweens.
    virtual void createContent() {}
    void cleanButtons();
    /// Starts the tilt of the content, which turns about its own centre.
    void init3D();
    /// Inside the host: reports the "level_select" state.
    void reportLevelSelect();
    /// The older backdrop: a dim quad and a coloured panel from menuY, menuHeight high.
    void createBG(bool useHalfMargin = false);
    void loadPageByID(const std::string& pageID);
    /// Adds the coin status panel over this overlay.
    void showCoinsInfo(bool moveDown = false, std::function<void()> onClosed = nullptr);
    /// Releases everything; runs when the overlay leaves the stage. Subclasses stop their
    /// own steps first, then call it.
    virtual void cleanUp();
    /// Asks the host for its advert box at (150, y), or beside a game shown as a column.
    void show250Ad(int32_t y);
    /// The host's advert box, a 300 x 250 rectangle in window pixels.
    static constexpr int32_t AD_BOX_WIDTH = 300;
    static constexpr int32_t AD_BOX_HEIGHT = 250;
    /// Whether show250Ad puts the box beside the game, in the window's band left of a game
    /// that shows as a column, rather than over the panel's top.
    static bool adBoxBesideGame();
    /// Asks the host once to remove its advert box.
    void remove250Ad();
    /// Adds the player's balance counter at the top-left corner.
    void showAvailableCoins();

    /// A from-tween of a child over animSpeed frames with a sine ease-out.
    template <class T>
    std::shared_ptr<platform::tween::Tween> fromTween(
        const std::shared_ptr<T>& target, std::vector<platform::tween::TweenProperty> properties,
        platform::tween::EaseFunction ease = platform::tween::Ease::sineOut);
    /// A property of a display object that a tween reads and writes while the object lives.
    template <class T, class Base>
    static platform::tween::TweenProperty property(const std::shared_ptr<T>& object,
                                                   double (Base::*get)() const,
                                                   void (Base::*set)(double), double value);
    /// A tween of the overlay's own alpha on the tweening clock.
    void fadeTo(double alpha, double seconds, platform::tween::EaseFunction ease,
                std::function<void()> onComplete = nullptr);
    /// Ends every tween whose target is the overlay itself.
    void killOwnTweens();
    /// Ties a callback to the overlay's life: it does nothing once the overlay is gone.
    std::function<void()> whileAlive(std::function<void()> f) const;

    Engine* main = nullptr;
    bool onIOS = false;
    int32_t wid = 480;
    int32_t hei = 800;
    double scaleFactor = 1;
    std::function<void()> onLoadStartBonusRound;
    int32_t margin = 0;
    int32_t contentWid = 0;
    int32_t menuHeight = 0;
    int32_t menuY = 0;
    Config* config = nullptr;
    int32_t fontsize = 0;
    Root* rootInst = nullptr;
    std::shared_ptr<ui::coins::CoinCounter> playerCoins;
    bool gameInsideConfigurator = false;
    bool gameInsideQMWrapper = false;
    bool adRemoved = false;
    SoundManager* sound_mgr = nullptr;
    int32_t halfMargin = 0;
    LocalStorage* storage = nullptr;
    bool useCoins = true;
    bool goingBack = false;
    double titleFontSize = 0;
    double headingTextSize = 0;
    double paragraphTextBigSize = 0;
    double paragraphTextMediumSize = 0;
    double paragraphTextSmallSize = 0;
    double buttonLabelSize = 0;
    double panelBGAlpha;
    double medTextLeading = 0;
    bool levelsMapMode = false;
    int32_t contentHei = 0;
    int32_t panelY = 0;
    int32_t nextY = 0;
    std::shared_ptr<platform::gpu::Sprite> bgLevel;
    std::shared_ptr<platform::gpu::Container3D> contentLevel;
    int32_t vMargin = 0;
    int32_t btnWidth = 0;
    int32_t btnXpos = 0;
    std::shared_ptr<platform::tween::Timeline> anim;
    double animSpeed = 28;
    bool use3D = false;
    std::vector<std::shared_ptr<platform::tween::Tween>> usedTeens_arr;
    int32_t animModifiedHei = 0;

private:
    void buildBackdrop(bool transparentBG);
    void addTexturedLayers(int32_t glow);
    /// A quad whose top corners carry topColor and bottom corners bottomColor.
    static std::shared_ptr<platform::gpu::Quad> gradientQuad(
        double width, double height, uint32_t topColor, uint32_t bottomColor, double y = 0,
        double alpha = 1, platform::gpu::BlendMode blend = platform::gpu::BlendMode::Normal);
    void onRemovedFromStage();

    int32_t frameBorderHeight_ = 0;
    std::function<void()> previousBackHandler_;
    platform::events::ScopedListeners stageListeners_;
    utils::LayerTilt tilt_{TILT_LIMIT, ROTATION_EASING};
    // Ties tweens and callbacks that outlive a call to the overlay's life.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

template <class T, class Base>
platform::tween::TweenProperty Overlay::property(const std::shared_ptr<T>& object,
                                                 double (Base::*get)() const,
                                                 void (Base::*set)(double), double value) {
    return platform::tween::TweenProperty::of(object, get, set, value);
}

template <class T>
std::shared_ptr<platform::tween::Tween> Overlay::fromTween(
    const std::shared_ptr<T>& target, std::vector<platform::tween::TweenProperty> properties,
    platform::tween::EaseFunction ease) {
    platform::tween::TweenVars vars;
    vars.useFrames = true;
    vars.ease = std::move(ease);
    return platform::tween::Tween::from(platform::tween::TweenTarget::of(target), animSpeed,
                                        std::move(properties), std::move(vars));
}

}  // namespace hidden_objects::overlays
