/*
 * Holds a display object whose content is fixed at construction: the amounts are passed in once,
 * and there is no way to change them later. The private helpers share the two text styles, the
 * symbol pictures and the canvas, and leave behind one texture with one image on it.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "platform/classic/Canvas.h"
#include "platform/classic/text/TextStyle.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/texture/Texture.h"

namespace hidden_objects::ui::slots {

/// The pay table under the reels, drawn once into one picture: "any" star, and three of
/// each other symbol, each with its coin amount.
class SlotsLegend : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.slots.SlotsLegend";
    static constexpr uint32_t AMOUNT_COLOUR = 0xFEDF39;

    SlotsLegend(int32_t wid, int32_t hei, int32_t first, int32_t sec, int32_t third, int32_t forth);
    std::string className() const override { return CLASS_NAME; }

    // Valid on any constructed object, since the constructor always creates the image.
    const platform::gpu::Image& picture() const { return *picture_; }

private:
    struct Measures;
    double text(const std::string& label, const platform::classic::text::TextStyle& style, double x,
                double y);
    // If width is given, it receives the drawn width, which callers use to place what follows.
    void image(const std::shared_ptr<const platform::classic::Canvas>& picture, double x, double y,
               double height, double* width = nullptr);
    void amount(const Measures& m, double eqX, double y, int32_t value);
    void triple(const Measures& m, const std::string& symbol, double x, double y);

    platform::classic::text::TextStyle fmt;
    platform::classic::text::TextStyle fmt_yellow;
    // Null once the constructor has finished; the drawing helpers use it without a check.
    std::shared_ptr<platform::classic::Canvas> canvas_;
    std::shared_ptr<const platform::classic::Canvas> FirstGFX, SecodGFX, ThirdGFX, FourthGFX,
        TokenGFX;
    std::shared_ptr<platform::gpu::Texture> texture_;
    std::shared_ptr<platform::gpu::Image> picture_;
};

}  // namespace hidden_objects::ui::slots
