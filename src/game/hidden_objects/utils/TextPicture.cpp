/*
 * Turns a string into a GPU image by way of the classic display: a word-wrapped, centred text box
 * is laid out, drawn on a pixel canvas and uploaded as a texture. The box is sized twice, because
 * its final height is known only once the text has been wrapped at the given width.
 */
#include "game/hidden_objects/utils/TextPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/classic/Canvas.h"
#include "platform/classic/TextBox.h"

namespace hidden_objects::utils {

std::shared_ptr<platform::gpu::Image> textPicture(const std::string& text, double size,
                                                  uint32_t color, double width,
                                                  const std::string& font) {
    using namespace platform::classic;
    TextBox box;
    text::TextStyle style;
    style.font = font;
    style.size = size;
    style.color = color;
    style.align = text::TextAlign::Center;
    box.setDefaultStyle(style);
    box.setWordWrap(true);
    box.setMultiline(true);
    // Provisional height for the layout; the floor of 1 keeps a zero or negative width from
    // reaching the box.
    box.setSize(std::max(1.0, width), size * 2);
    box.setText(text);
    box.setSize(std::max(1.0, width), box.textHeight() + 2 * TextBox::GUTTER);
    // Rounded up so that a fractional size keeps its last row and column: 40.2 gives 41 pixels.
    Canvas canvas(int(std::ceil(box.boxWidth())), int(std::ceil(box.boxHeight())), true, 0);
    canvas.draw(box);
    auto texture = platform::gpu::Texture::fromPixelBuffer(canvas.pixels());
    return std::make_shared<platform::gpu::Image>(texture);
}

}  // namespace hidden_objects::utils
