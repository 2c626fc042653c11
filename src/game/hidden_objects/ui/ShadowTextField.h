#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/text/TextField.h"

namespace hidden_objects::ui {

/// A text over its drop shadow: two labels placed into a container given to it, the
/// shadow first so that it lies under the front label.
class ShadowTextField {
public:
    static constexpr uint32_t YELLOW = 0xFEDF39;
    static constexpr uint32_t YELLOW_SHADOW = 0xA47900;
    static constexpr uint32_t PLAIN_SHADOW = 0x454545;

    /// hAlign "left", "center" or "right"; with createBG a dark box lies behind the text.
    ShadowTextField(platform::gpu::DisplayObjectContainer& container, double wid, double xPos,
                    double yPos, const std::string& label, double fontSize = 38,
                    bool yellow = false, const std::string& hAlign = "left", bool createBG = false);

    const std::string& text() const { return txt->text(); }
    void setText(const std::string& text);
    /// Moves the front label there and the shadow by its offset, in whole pixels.
    void setX(double x);
    void setY(double y);
    void setAlpha(double alpha);
    /// hAlign "left", "center" or "right"; vAlign "top", "center"/"middle" or "bottom".
    void setAlign(const std::string& hAlign, const std::string& vAlign);

    uint32_t textShadowColor;
    uint32_t textColor;
    int32_t shadowOffsetX = 1;
    int32_t shadowOffsetY = 2;
    std::shared_ptr<platform::gpu::text::TextField> txt;
    std::shared_ptr<platform::gpu::text::TextField> txtShadow;
    double scale;
    std::shared_ptr<platform::gpu::Quad> bgQuad;

private:
    std::shared_ptr<platform::gpu::text::TextField> makeLabel(
        platform::gpu::DisplayObjectContainer& container, double wid, double fontSize,
        uint32_t color, const std::string& label, const std::string& hAlign);
};

}  // namespace hidden_objects::ui
