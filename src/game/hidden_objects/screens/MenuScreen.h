#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/hidden_objects/ui/buttons/TokensButton.h"
#include "game/hidden_objects/utils/LayerTilt.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gpu/assets/AssetManager.h"
#include "platform/gpu/display/Container3D.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/tween/Timeline.h"

namespace hidden_objects {
class Config;
class Engine;
class LocalStorage;
class Root;
}  // namespace hidden_objects

namespace hidden_objects::screens {

/// The base of the game's full-screen pages that are not panels: the screen metrics and the
/// layout numbers of a vertical button menu, the coin-balance button in the top-left corner,
/// a tilt parallax of a button layer, and the clean-up when the page leaves the stage.
class MenuScreen : public platform::gpu::Sprite {
public:
    static constexpr double ROTATION_EASING = 11;
    /// The stage's field of view once a screen tilts, in radians.
    static constexpr double TILT_FIELD_OF_VIEW = 0.8;
    static constexpr double TILT_LIMIT = 0.2;

    /// Screens without a button menu pass nothing.
    explicit MenuScreen(int32_t menuBtnCount = -1, double menuHeighRatio = -1);
    ~MenuScreen() override;

    /// Counts the coin button up by the video reward and adds it to the balance.
    void showCoinsRewardAnimation();

    bool useCoins = true;

    // What tests and owners read.
    ui::buttons::TokensButton* coinsButton() const { return coins_btn.get(); }
    platform::gpu::Container3D* tiltLayer() const { return buttonLevel.get(); }
    double tiltX() const { return tilt_.x(); }
    double tiltY() const { return tilt_.y(); }
    int32_t menuHeightPx() const { return menuHeight; }
    int32_t buttonGap() const { return hMargin; }
    int32_t buttonHeight() const { return btnHeight; }

protected:
    /// Runs each time the screen reaches the stage; the screens build their content here.
    virtual void onAddedToStage() {}
    /// Starts the tilt of buttonLevel; a layer given here turns about the screen centre.
    void init3D(std::shared_ptr<platform::gpu::Container3D> layer = nullptr);
    /// Inside the host: reports the "level_select" state.
    void reportLevelSelectScreen();
    /// Adds the coin status panel as the screen's top child.
    void showCoinsInfo();
    void loadPageByID(const std::string& pageID);
    /// Runs when the screen leaves the stage: the tilt stops and the run-time pictures go.
    virtual void cleanUp();

    Engine* main = nullptr;
    int32_t wid = 480;
    int32_t hei = 800;
    int32_t halfWid = 240;
    int32_t halfHei = 400;
    double scaleFactor = 1;
    platform::gpu::assets::AssetManager* assetsManager = nullptr;
    int32_t hMargin = 0;
    int32_t margin = 0;
    int32_t contentWid = 0;
    int32_t menuHeight = 0;
    int32_t menuMargin = 0;
    int32_t btnHeight = 0;
    int32_t btnXpos = 0;
    bool isOnIOS = false;
    bool gameInsideQMWrapper = false;
    bool gameInsideConfigurator = false;
    Root* rootInst = nullptr;
    Config* config = nullptr;
    LocalStorage* storage = nullptr;
    std::shared_ptr<ui::buttons::TokensButton> coins_btn;
    double titleFontSize = 0;
    std::shared_ptr<platform::tween::Timeline> anim;
    bool levelsMapMode = false;
    bool use3D = false;
    std::shared_ptr<platform::gpu::Container3D> buttonLevel;

private:
    bool showsCoinsButton() const;

    platform::events::ScopedListeners stageListeners_;
    utils::LayerTilt tilt_{TILT_LIMIT, ROTATION_EASING};
};

}  // namespace hidden_objects::screens
