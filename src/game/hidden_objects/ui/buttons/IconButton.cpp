/*
 * Turns one glyph into two outlined pictures, resting and pressed, and wraps them in a button that
 * clicks and calls onSelected. The pictures are drawn once, in the constructor, so later changes
 * to the public colour and size fields do not redraw them. Who frees them depends on how the
 * button was built: the atlas, the Garbage sweep or a call to destroy.
 */
#include "game/hidden_objects/ui/buttons/IconButton.h"

#include <cmath>

#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/PictureAtlas.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "game/hidden_objects/utils/Garbage.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/classic/TextBox.h"

namespace hidden_objects::ui::buttons {

using platform::classic::Canvas;
using platform::classic::TextBox;
using utils::toInt32;

namespace {

constexpr double kOutlineStrength = 10;

std::unique_ptr<TextBox> glyphField(const std::string& glyph, double size, uint32_t color,
                                    double outline, uint32_t outlineColor) {
    auto box = std::make_unique<TextBox>();
    platform::classic::text::TextStyle style;
    style.font = IconButton::ICON_FONT;
    style.size = size;
    style.color = color;
    box->setDefaultStyle(style);
    box->setAutoSize(platform::classic::AutoSize::Left);
    // The spaces widen the measured box on both sides, which leaves the outline room beside the
    // glyph.
    box->setText(" " + glyph + " ");
    platform::classic::GlowEffect glow;
    glow.color = outlineColor;
    glow.alpha = 1;
    glow.blurX = outline;
    glow.blurY = outline;
    // A high strength makes the soft glow dense enough to read as an outline.
    glow.strength = kOutlineStrength;
    glow.quality = 1;
    box->setEffects({glow});
    return box;
}

std::shared_ptr<Canvas> drawAt(const TextBox& field, int w, int h, double x, double y) {
    auto canvas = std::make_shared<Canvas>(std::max(1, w), std::max(1, h), true, 0);
    canvas->draw(field, platform::classic::Matrix::make(1, 1, 0, x, y));
    return canvas;
}

}  // namespace

IconButton::IconButton(double fontsize, const std::string& label, std::function<void()> onSelected,
                       bool add2GC, const std::shared_ptr<PictureAtlas>& atlas)
    : textDownColor(colors::ColorScheme::main_menu_text_down_color),
      textColor(colors::ColorScheme::main_menu_text_color),
      onSelected(std::move(onSelected)),
      atlas_(atlas) {
    // The defaults are design sizes and must be scaled before glyphField and drawAt use them: at
    // SCALE 2 the outline becomes 6 and the shift 2 and 4.
    outlineSize = toInt32(outlineSize * Engine::SCALE);
    shadowOffsetX = toInt32(shadowOffsetX * Engine::SCALE);
    shadowOffsetY = toInt32(shadowOffsetY * Engine::SCALE);
    auto up = glyphField(label, fontsize, textColor, outlineSize, outlineColor);
    const int w = int(std::ceil(up->boxWidth()));
    const int h = int(std::ceil(up->boxHeight()));
    auto upBitmap = drawAt(*up, w, h, 0, 0);
    auto down = glyphField(label, fontsize, textDownColor, outlineSize, outlineColor);
    // Reuses the size measured for the resting glyph, so both pictures are equally large and a
    // press does not resize the button.
    auto downBitmap = drawAt(*down, w, h, shadowOffsetX, shadowOffsetY);
    upTexture_ = platform::gpu::Texture::fromPixelBuffer(upBitmap->pixels());
    downTexture_ = platform::gpu::Texture::fromPixelBuffer(downBitmap->pixels());
    // An atlas takes precedence over add2GC: with one given, nothing is registered with Garbage.
    // The button must be built after this step, as take may return a different texture from the
    // one passed in.
    if (atlas_) {
        upTexture_ = atlas_->take(upTexture_);
        downTexture_ = atlas_->take(downTexture_);
    } else if (add2GC) {
        utils::Garbage::add(upBitmap, upTexture_, downTexture_, downBitmap);
    }
    button_ = std::make_shared<platform::gpu::ui::Button>(upTexture_, "", downTexture_);
    addChild(button_);
    pressed_ = button_->addEventListener(platform::gpu::ui::Button::TRIGGERED,
                                         [this](auto&) { onPressed(); });
}

void IconButton::onPressed() {
    // A disabled button skips the click sound as well as the handler.
    if (!enabled)
        return;
    SoundManager::getInstance().playClick();
    // The handler may drop the last outside reference to this button, so self keeps it alive until
    // the call returns.
    auto self = shared_from_this();
    if (onSelected)
        onSelected();
}

// Asks the atlas about each picture separately and disposes of those it does not hold.
void IconButton::destroy() {
    // A picture in the atlas goes with the atlas.
    for (const auto* t : {&upTexture_, &downTexture_})
        if (!atlas_ || !atlas_->holds(**t))
            (*t)->dispose();
}

}  // namespace hidden_objects::ui::buttons
