#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/geom/Point.h"
#include "platform/gpu/text/TextField.h"
#include "platform/gpu/texture/Texture.h"

namespace hidden_objects::utils {

/// The two copies of a shadowed label and how far the shadow sits from the front copy.
struct ShadowLabel {
    std::shared_ptr<platform::gpu::text::TextField> txt;
    std::shared_ptr<platform::gpu::text::TextField> shadow_txt;
    platform::gpu::Point shadowOffset;
};

/// The factory of the game's themed labels and plain quads. Sizes are screen pixels; fonts
/// come from Config and colours from ColorScheme. Labels are added to the container given.
class DrawUtils {
public:
    using Container = platform::gpu::DisplayObjectContainer;
    using Label = std::shared_ptr<platform::gpu::text::TextField>;

    /// A centred title label of width wid; autoSize "vertical" (height follows the text) or
    /// "bothDirections".
    static Label createTitleLabel(Container& container, double xPos, double yPos, double wid,
                                  const std::string& label, double fontsize,
                                  const std::string& autoSize = "vertical");
    /// A centred bold body-font label whose height follows the text.
    static Label createSmalLabel(Container& container, double xPos, double yPos, double wid,
                                 const std::string& label, double fontsize);
    static void createMenuLabel(Container& container, double xPos, double yPos, double wid,
                                const std::string& label, double fontsize,
                                const std::string& fontName, const std::string& halign = "center");
    /// A word-wrapped text of the named font, wid wide, its height following the text.
    static Label createMenuText(Container& container, double xPos, double yPos, double wid,
                                double hei, const std::string& label, double fontsize,
                                const std::string& fontName, double leading,
                                const std::string& halign = "center");
    /// A HUD label over its shadow; returns the front copy.
    static Label createTextLabelwShadow(Container& container, double xPos, double yPos,
                                        const std::string& label, double fontsize, double scale,
                                        double shaddowOffset = 2, bool autoSize = false);
    static ShadowLabel createSmallTextLabelwShadow(Container& container, const std::string& label,
                                                   double fontsize, double scale,
                                                   double shaddowOffset = 2);
    static ShadowLabel createNormalTextLabelwShadow(Container& container, const std::string& label,
                                                    double fontsize, double scale,
                                                    double shaddowOffset = 2,
                                                    bool forceWhite = false);
    /// A filled circle or a ring of the icon font, white at half opacity.
    static Label createPaginationCircle(Container& container, double fontsize, bool full = false);
    static std::shared_ptr<platform::gpu::Quad> drawLine(Container& container, double x, double y,
                                                         double wid, double hei, uint32_t color);
    /// The texture stretched to wid x hei, multiplied by tintColor unless it is 0.
    static std::shared_ptr<platform::gpu::Image> drawTintedTexturedBackground(
        Container& container, std::shared_ptr<platform::gpu::Texture> texture, uint32_t tintColor,
        double x, double y, double wid, double hei);
    /// A vertical gradient quad; not added anywhere.
    static std::shared_ptr<platform::gpu::Quad> createGgradBackground(double width, double height,
                                                                      uint32_t topCol,
                                                                      uint32_t botColor);
};

}  // namespace hidden_objects::utils
