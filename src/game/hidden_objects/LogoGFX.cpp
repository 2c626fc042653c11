/*
 * Draws the logo with vector calls on the first request and hands the same finished canvas to
 * later callers. The shape exists only while the static initialiser in picture() runs; what stays
 * is its pixels, shared as const.
 */
#include "game/hidden_objects/LogoGFX.h"

#include "platform/classic/ShapeNode.h"

namespace hidden_objects {

namespace {
constexpr uint32_t kMossDark = 0x1F3A26, kMossLight = 0x4F7A3A;
constexpr uint32_t kGlowInner = 0xFFE9A8, kGlowOuter = 0xF2A33A;
constexpr uint32_t kFrame = 0x2B2116;

using platform::classic::GradientKind;
using platform::classic::Matrix;
using platform::classic::ShapeNode;

void drawLogo(platform::classic::Drawing& d) {
    // The shapes hang off the centre c, which is 80 for a SIZE of 160. The disc's radius of 78
    // leaves a 2 pixel rim, and the lantern's body spans 56 to 104 across and 54 to 116 down.
    const double c = LogoGFX::SIZE / 2.0;
    d.beginGradientFill(GradientKind::Radial, {kMossLight, kMossDark}, {1, 1}, {0, 255},
                        Matrix::gradientBox(LogoGFX::SIZE, LogoGFX::SIZE));
    d.drawCircle(c, c, c - 2);
    d.endFill();
    // The lantern: its light, the frame around it and the handle on top.
    d.beginGradientFill(GradientKind::Radial, {kGlowInner, kGlowOuter}, {1, 0.9}, {0, 255},
                        Matrix::gradientBox(56, 70, 0, c - 28, c - 28));
    // Fill and outline use the same rectangle, so half of the 5 pixel stroke covers the glow's
    // edge.
    d.drawRoundRect(c - 24, c - 26, 48, 62, 18, 18);
    d.endFill();
    d.lineStyle(5, kFrame);
    d.drawRoundRect(c - 24, c - 26, 48, 62, 18, 18);
    d.moveTo(c - 30, c - 28);
    d.lineTo(c + 30, c - 28);
    d.moveTo(c - 28, c + 38);
    d.lineTo(c + 28, c + 38);
    d.drawCircle(c, c - 42, 10);
    d.lineStyle();
}
}  // namespace

std::shared_ptr<const platform::classic::Canvas> LogoGFX::picture() {
    static const std::shared_ptr<const platform::classic::Canvas> logo = [] {
        auto canvas = std::make_shared<platform::classic::Canvas>(SIZE, SIZE, true, 0);
        ShapeNode shape;
        drawLogo(shape.drawing());
        canvas->draw(shape, {}, true);
        return canvas;
    }();
    return logo;
}

}  // namespace hidden_objects
