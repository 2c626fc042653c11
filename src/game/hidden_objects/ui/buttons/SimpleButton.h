#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/texture/Texture.h"
#include "platform/gpu/ui/Button.h"

namespace hidden_objects {
class SoundManager;
}

namespace hidden_objects::ui {
class PictureAtlas;
}

namespace hidden_objects::ui::buttons {

/// A rounded rectangle with a drop shadow and a centred text, drawn at run time; pressed, the
/// face and its text move down and right by the shadow's offset. Its pictures are freed with
/// the button, or, given an atlas, drawn from it. The base of the hint button.
class SimpleButton : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.buttons.SimpleButton";
    /// The darkening of the face colour that gives the shadow.
    static constexpr int32_t SHADOW_DARKEN = 85;

    SimpleButton(int32_t wid, int32_t hei, std::string label, double fontsize,
                 std::function<void()> onSelected, std::shared_ptr<PictureAtlas> atlas = nullptr);
    ~SimpleButton() override;
    std::string className() const override { return CLASS_NAME; }

    /// Builds the pictures and the inner button; the constructor calls it, so a subclass adds
    /// its own parts in its own constructor.
    void init();
    /// Enables or disables the inner button, which then ignores touches and shows disabled.
    void setEnabled(bool enabled);
    void dispose() override;

    uint32_t shadowColor() const { return shaddowColor; }

protected:
    /// The press handler: the click and the action while enabled.
    virtual void onButtonTriggered();

    uint32_t upBGColor;
    uint32_t downColor;
    int32_t wid;
    int32_t hei;
    std::function<void()> onSelected;
    bool _enabled = true;
    std::shared_ptr<platform::gpu::ui::Button> btn;
    std::shared_ptr<platform::gpu::Texture> downTexture;
    std::shared_ptr<platform::gpu::Texture> upTexture;
    SoundManager* sound_mgr = nullptr;

private:
    void releaseTextures();

    uint32_t textDownColor;
    uint32_t textColor;
    uint32_t shaddowColor;
    int32_t shadowOffsetX = 1;
    int32_t shadowOffsetY = 2;
    std::string label;
    double fontsize;
    std::shared_ptr<PictureAtlas> atlas_;
    platform::events::ListenerHandle pressed_;
};

}  // namespace hidden_objects::ui::buttons
