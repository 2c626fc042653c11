#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/texture/Texture.h"
#include "platform/gpu/ui/Button.h"

namespace hidden_objects::ui::buttondrawer {

/// A two-state toggle drawn from an icon-font glyph above a caption. At rest it shows the
/// picture of its state and, pressed, that of the other state, so a touch previews what the
/// press will give; a press flips it and reports the toggle's id and its new state. The
/// toggle plays no sound itself. Its two pictures go with it.
class IconButton : public platform::gpu::ui::Button {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.buttondrawer.IconButton";
    static constexpr double GLYPH_SHARE = 0.46;
    static constexpr double CAPTION_SHARE = 0.31;

    /// What a toggle is built from.
    struct MenuItem {
        double wid = 0;
        double hei = 0;
        std::string label;
        /// The glyph of the on state and that of the off state.
        std::string icon;
        std::string iconDown;
        std::function<void(const std::string&, bool)> handler;
        std::string id;
        bool isOn = false;
    };

    explicit IconButton(const MenuItem& menuItemObj);
    ~IconButton() override;
    std::string className() const override { return CLASS_NAME; }

    bool on() const { return isOn; }
    void dispose() override;

protected:
    /// The handler of the sound and music toggles: switches effects ("sfx") or music
    /// ("music") through the router, then clicks (silent while effects are off).
    static void switchSound(const std::string& id, bool isOn);

private:
    void onTriggered();
    void showState();
    void releaseTextures();

    std::function<void(const std::string&, bool)> onSelected;
    std::string id;
    std::shared_ptr<platform::gpu::Texture> offTexture;
    std::shared_ptr<platform::gpu::Texture> onTexture;
    bool isOn;
    uint32_t textColor;
    uint32_t textDownColor;
    platform::events::ListenerHandle triggered_;
};

}  // namespace hidden_objects::ui::buttondrawer
