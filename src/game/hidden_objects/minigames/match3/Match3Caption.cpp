/*
 * Makes an empty text field in the shared caption style; the caller sets the text, position and
 * scale.
 */
#include "game/hidden_objects/minigames/match3/Match3Caption.h"

#include <numbers>

#include "game/hidden_objects/Config.h"

namespace hidden_objects::minigames::match3 {

namespace {
constexpr uint32_t kCaptionColour = 0x06E6DB;
constexpr uint32_t kShadowColour = 0x03948C;
constexpr double kShadowAngleRadians = 0.7;
}  // namespace

std::shared_ptr<platform::gpu::text::TextField> makeCaption(double width, double height,
                                                            double fontSize, double shadowDistance,
                                                            double shadowBlur) {
    platform::gpu::text::TextFormat format;
    format.font = Config::getInstance().normalFontName;
    format.size = fontSize;
    format.color = kCaptionColour;
    format.italic = true;
    auto field = std::make_shared<platform::gpu::text::TextField>(width, height, "", format);
    platform::classic::ShadowEffect shadow;
    shadow.distance = shadowDistance;
    // The effect takes its angle in degrees: 0.7 * 180 / pi is about 40.1.
    shadow.angle = kShadowAngleRadians * 180 / std::numbers::pi;
    shadow.color = kShadowColour;
    shadow.blurX = shadow.blurY = shadowBlur;
    field->setEffects({shadow});
    // With the pivot at half the size, x and y place the middle and scaling keeps it still. A
    // field of 300 by 120 gets the pivot (150, 60).
    field->setPivotX(width / 2);
    field->setPivotY(height / 2);
    field->setTouchable(false);
    return field;
}

}  // namespace hidden_objects::minigames::match3
