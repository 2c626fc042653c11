#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/Container3D.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/filters/ColorMatrixFilter.h"
#include "platform/gpu/particles/ParticleDisplay.h"
#include "platform/gpu/ui/SkinnedButton.h"
#include "platform/runtime/RunLoop.h"
#include "platform/tween/Tween.h"

namespace hidden_objects {
class Config;
}

namespace hidden_objects::ui::buttons {

/// The big button of the main menu, the choosers and the mini-game menus: a layout by button
/// type, an icon, a locked look, the menu's hue theme and a bright flash before its action.
/// The daily-reward button ("lottery") shimmers golden with sparkles now and then.
class MainMenuButton : public platform::gpu::Container3D {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.buttons.MainMenuButton";
    static constexpr const char* LOTTERY = "lottery";
    /// The hue the shimmer settles on, in half-turns.
    static constexpr double GOLDEN = -0.74;

    using Action = std::function<void(MainMenuButton&)>;

    /// txt is HTML for the controls' style sheet; the types "glf", "cross_promotion",
    /// "difficulty" and "minigames" need an icon.
    /// Called at the press itself, before the flash that ends in the selection.
    Action onPressStarted;

    MainMenuButton(int32_t posX, int32_t posY, std::string txt, Action onSelected, std::string id,
                   std::string buttonType = "regular", bool locked = false,
                   std::string icoName = "", const std::string& auxIcoName = "");
    ~MainMenuButton() override;
    std::string className() const override { return CLASS_NAME; }

    /// Ends the daily-reward shimmer; nothing on other buttons.
    void inOutTransition();
    /// Stops listening for presses.
    void clean();
    void setLabel(const std::string& html);
    double colorMatrix() const { return _colorMatrix; }
    /// Rebuilds the skin's filter from the shimmer value.
    void setColorMatrix(double v);
    void dispose() override;

    /// The skinned button inside and its skin (tests).
    platform::gpu::ui::SkinnedButton& skinned() { return *button; }
    platform::gpu::DisplayObject* skin() const { return button->defaultSkin().get(); }
    bool shimmering() const { return particlesOn; }
    platform::gpu::Image* icon() const { return icon_.get(); }
    platform::gpu::Image* auxIcon() const { return auxIcon_.get(); }

    bool locked;
    std::string id;
    std::string icoName;

private:
    void layout(const std::string& auxIcoName);
    void onPressed();
    void startShimmer();
    void waitThen(void (MainMenuButton::*step)());
    void shimmerIn();
    void shimmerOut();
    void restingFilter();
    void alignLabelLeft(double inset);

    Action onSelected;
    std::string buttonType;
    Config* config = nullptr;
    std::shared_ptr<platform::gpu::ui::SkinnedButton> button;
    double _scale;
    int32_t posX;
    int32_t posY;
    std::shared_ptr<platform::gpu::particles::ParticleDisplay> ps;
    std::shared_ptr<platform::gpu::Sprite> psMask_;
    double _colorMatrix = 0;
    std::shared_ptr<platform::gpu::ColorMatrixFilter> colorMatrixFilter;
    bool resetingGoldenAnim = false;
    platform::runtime::LoopHandle timeOut;
    bool particlesOn = false;
    std::shared_ptr<platform::gpu::ColorMatrixFilter> defaulColorMatrixFilter;
    std::string txt;
    std::shared_ptr<platform::gpu::Image> icon_;
    std::shared_ptr<platform::gpu::Image> auxIcon_;
    std::shared_ptr<platform::tween::Tween> colorTween_;
    std::shared_ptr<platform::tween::Tween> sparkleTween_;
    platform::events::ListenerHandle pressed_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::ui::buttons
