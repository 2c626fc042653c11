/*
 * Builds the scenery behind an overlay's content by adding children to bgLevel from the back
 * forwards, so the order of the addChild calls is the drawing order. buildBackdrop lays either a
 * plain black dim or the tiled, shaded background, then the dark panel band, then a frame strip
 * along its top and bottom. The band's height comes from contentHei and the scaled frame, so both
 * must be known before the panel is sized. A texture that cannot be found is traced and its layer
 * left out.
 */
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/overlays/Overlay.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/display/Image.h"

namespace hidden_objects::overlays {

using platform::gpu::BlendMode;
using platform::gpu::Image;
using platform::gpu::Quad;
using utils::toInt32;

namespace {

constexpr const char* kFrame = "panel-border";
constexpr const char* kTile = "overlay-bg";
constexpr double kGlowHeight = 60;
constexpr double kPad = 8;
constexpr double kPanelAlpha = 0.65;
constexpr double kShadeAlpha = 0.75;
constexpr double kGlowAlpha = 0.4;
constexpr uint32_t kTopShade = 0x242424;

// Null when the assets are not loaded or lack the name; callers must test the result before
// building an image.
std::shared_ptr<platform::gpu::Texture> texture(const char* name) {
    auto t = Root::assets ? Root::assets->getTexture(name) : nullptr;
    if (!t)
        utils::qmtrace(std::string("Overlay: no texture ") + name + "; drawn without it");
    return t;
}

std::shared_ptr<Image> frameImage(const std::shared_ptr<platform::gpu::Texture>& t, double width) {
    auto image = std::make_shared<Image>(t);
    image->setSmoothing(platform::gpu::Smoothing::Bilinear);
    // One factor for both axes keeps the strip's proportions: a texture 240 wide on a 480 screen
    // doubles its height too, which is why the border is measured after scaling.
    image->setScale(width / t->width());
    return image;
}

}  // namespace

std::shared_ptr<Quad> Overlay::gradientQuad(double width, double height, uint32_t topColor,
                                            uint32_t bottomColor, double y, double alpha,
                                            BlendMode blend) {
    // Each side is at least 1, so a size that rounds down to 0 still gives a real quad.
    auto quad = std::make_shared<Quad>(std::max(1.0, width), std::max(1.0, height), topColor);
    quad->setVertexColor(2, bottomColor);
    quad->setVertexColor(3, bottomColor);
    quad->setY(y);
    quad->setAlpha(alpha);
    quad->setBlendMode(blend);
    return quad;
}

void Overlay::buildBackdrop(bool transparentBG) {
    const int32_t glow = toInt32(kGlowHeight * scaleFactor);
    const int32_t pad = toInt32(kPad * scaleFactor);
    auto frame = texture(kFrame);
    std::shared_ptr<Image> top;
    if (frame) {
        top = frameImage(frame, wid);
        // Stays 0 without the frame texture, and the band then shrinks to the content and three
        // pads.
        frameBorderHeight_ = toInt32(top->height());
    }
    if (transparentBG) {
        auto dim = std::make_shared<Quad>(wid, hei, 0x000000);
        dim->setAlpha(panelBGAlpha);
        bgLevel->addChild(dim);
    } else {
        addTexturedLayers(glow);
    }
    // With a border of 20, a pad of 8 and content of 400 the band is 40 + 24 + 400 = 464 high.
    const double band = 2.0 * frameBorderHeight_ + 3.0 * pad + contentHei;
    auto panel = std::make_shared<Quad>(wid, std::max(1.0, band), 0x000000);
    panel->setY(panelY);
    panel->setAlpha(kPanelAlpha);
    panel->setName("panel");
    bgLevel->addChild(panel);
    if (!transparentBG)
        bgLevel->addChild(gradientQuad(wid, glow, 0xFFFFFF, 0x000000, panelY + band, kGlowAlpha,
                                       BlendMode::Screen));
    if (!top)
        return;
    top->setY(panelY + pad);
    bgLevel->addChild(top);
    // The same frame turned upside down closes the panel at the bottom.
    auto bottom = frameImage(frame, wid);
    // The negative scale makes the strip grow upwards from its y, so in the example above it
    // covers 436 to 456 of the band and leaves a pad of 8 below.
    bottom->setScaleY(-bottom->scaleY());
    bottom->setY(panelY + band - pad);
    bgLevel->addChild(bottom);
}

// White changes nothing under Multiply and black nothing under Screen, so every gradient here
// fades out at that end without a visible edge.
void Overlay::addTexturedLayers(int32_t glow) {
    if (auto tile = texture(kTile)) {
        auto tiled = std::make_shared<Image>(tile);
        tiled->setSmoothing(platform::gpu::Smoothing::None);
        tiled->setTiling(wid, hei);
        bgLevel->addChild(tiled);
    }
    // Darker towards the top edge and the bottom edge, and a light rising to the panel.
    bgLevel->addChild(gradientQuad(wid, toInt32(hei / 3.0), kTopShade, 0xFFFFFF, 0, kShadeAlpha,
                                   BlendMode::Multiply));
    // The height is what remains below the starting row, so the quad ends exactly at the bottom
    // even when hei is odd.
    bgLevel->addChild(gradientQuad(wid, hei - toInt32(hei / 2.0), 0xFFFFFF, 0x000000,
                                   toInt32(hei / 2.0), kShadeAlpha, BlendMode::Multiply));
    bgLevel->addChild(
        gradientQuad(wid, glow, 0x000000, 0xFFFFFF, panelY - glow, kGlowAlpha, BlendMode::Screen));
}

}  // namespace hidden_objects::overlays
