#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/classic/Canvas.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/Container3D.h"
#include "platform/gpu/texture/Texture.h"
#include "platform/gpu/ui/Button.h"

namespace hidden_objects::ui {
class PictureAtlas;
}

namespace hidden_objects::ui::buttons {

/// One glyph of the icon font with a dark outline: the close and back buttons of every
/// overlay and chooser, arrows and the settings cog. Pressed, the glyph sits lower and to the
/// right in its pressed colour.
class IconButton : public platform::gpu::Container3D {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.buttons.IconButton";
    static constexpr const char* ICON_FONT = "FontAwesome";
    static constexpr const char* CLOSE = "\xEF\x81\x97";      // U+F057
    static constexpr const char* BACK = "\xEF\x84\x84";       // U+F104
    static constexpr const char* FORWARD = "\xEF\x84\x85";    // U+F105
    static constexpr const char* MENU = "\xEF\x83\x89";       // U+F0C9
    static constexpr const char* PAGE_BACK = "\xEF\x84\xB7";  // U+F137
    static constexpr const char* PAGE_NEXT = "\xEF\x84\xB8";  // U+F138
    static constexpr const char* SETTINGS = "\xEF\x80\x93";   // U+F013

    /// label is one glyph of the icon font at fontsize screen pixels. With add2GC the
    /// pictures are freed with the menu screen's sweep; without, the owner calls destroy.
    /// Given an atlas, the pictures are drawn from it and go with it.
    IconButton(double fontsize, const std::string& label, std::function<void()> onSelected,
               bool add2GC = true, const std::shared_ptr<PictureAtlas>& atlas = nullptr);
    std::string className() const override { return CLASS_NAME; }

    /// Frees both pictures at once.
    void destroy();

    /// When false, presses do nothing, though the pressed picture still shows.
    bool enabled = true;

    uint32_t outlineColor = 0x000000;
    uint32_t textDownColor;
    uint32_t textColor;
    int32_t outlineSize = 3;
    int32_t shadowOffsetX = 1;
    int32_t shadowOffsetY = 2;

    const std::shared_ptr<platform::gpu::Texture>& upTexture() const { return upTexture_; }
    const std::shared_ptr<platform::gpu::Texture>& downTexture() const { return downTexture_; }

private:
    void onPressed();

    std::function<void()> onSelected;
    std::shared_ptr<platform::gpu::Texture> downTexture_;
    std::shared_ptr<platform::gpu::Texture> upTexture_;
    std::shared_ptr<platform::gpu::ui::Button> button_;
    platform::events::ListenerHandle pressed_;
    std::shared_ptr<PictureAtlas> atlas_;
};

}  // namespace hidden_objects::ui::buttons
