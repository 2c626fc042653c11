/*
 * Draws centred bold text with a white glow into an off-screen canvas and turns its pixels into a
 * GPU texture. The text box and the canvas share one size, so a glow reaching past the box is cut
 * off at the texture's edge.
 */
#include "game/hidden_objects/ui/effects/GlowText.h"

#include <algorithm>

#include "game/hidden_objects/Config.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/TextBox.h"

namespace hidden_objects::ui::effects {

namespace {
constexpr double kGlowStrength = 10;
}

std::shared_ptr<platform::gpu::Texture> glowText(const std::string& text, int boxWidth,
                                                 int boxHeight, double fontSize, uint32_t color,
                                                 double glowBlur) {
    using namespace platform::classic;
    // A zero or negative size becomes 1, so the canvas has at least one pixel.
    const int w = std::max(1, boxWidth);
    const int h = std::max(1, boxHeight);
    TextBox box;
    text::TextStyle style;
    // With no configured font name the style keeps its own default font.
    const auto& font = Config::getInstance().normalFontName;
    if (!font.empty())
        style.font = font;
    style.size = fontSize;
    style.color = color;
    style.bold = true;
    style.align = text::TextAlign::Center;
    box.setDefaultStyle(style);
    box.setSize(w, h);
    box.setText(text);
    GlowEffect glow;
    // The glow stays white whatever the text colour; only its blur comes from the caller, equal on
    // both axes.
    glow.color = 0xFFFFFF;
    glow.blurX = glowBlur;
    glow.blurY = glowBlur;
    glow.strength = kGlowStrength;
    glow.quality = 1;
    box.setEffects({glow});
    Canvas canvas(w, h, true, 0);
    canvas.draw(box);
    return platform::gpu::Texture::fromPixelBuffer(canvas.pixels());
}

}  // namespace hidden_objects::ui::effects
