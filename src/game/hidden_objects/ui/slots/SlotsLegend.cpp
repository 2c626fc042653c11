/*
 * Draws the pay table into a canvas once, in the constructor, and shows it as a single GPU image.
 * The constructor turns the width, height and probed text sizes into a set of measures, then lays
 * out two columns of two rows with them. Each row is symbols followed by "=", a coin and a number,
 * and the drawing helpers paint straight into the shared canvas. That canvas is released once the
 * texture is made, so the helpers can run only during construction.
 */
#include "game/hidden_objects/ui/slots/SlotsLegend.h"

#include <algorithm>
#include <string>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "game/hidden_objects/ui/slots/SlotsGFX.h"
#include "game/hidden_objects/utils/Garbage.h"
#include "platform/classic/ImageNode.h"
#include "platform/classic/TextBox.h"

namespace hidden_objects::ui::slots {

using platform::classic::Matrix;

// Positions and sizes shared by all four rows. For wid 400 and hei 100: x0 is 12, y2 is 42, y1 is
// 8, the second column starts at c = 200, the gap g is 10 and the "=" stands eq = 100 into its
// column.
struct SlotsLegend::Measures {
    double x0, y1, y2, c, g, eq, s, eqHeight, eqWidth;
};

SlotsLegend::SlotsLegend(int32_t wid, int32_t hei, int32_t first, int32_t sec, int32_t third,
                         int32_t forth)
    : canvas_(
          std::make_shared<platform::classic::Canvas>(std::max(1, wid), std::max(1, hei), true, 0)),
      FirstGFX(SlotsGFX::symbol("first")),
      SecodGFX(SlotsGFX::symbol("second")),
      ThirdGFX(SlotsGFX::symbol("third")),
      FourthGFX(SlotsGFX::symbol("fourth")),
      TokenGFX(SlotsGFX::token()) {
    setName("legend");
    setTouchable(false);
    const double f = int(30 * Engine::SCALE);
    fmt.font = Config::getInstance().normalFontName;
    fmt.size = f;
    fmt.color = colors::ColorScheme::menu_text_color;
    // Copied only after font, size and colour are set, so the amounts keep the font and change
    // just size and colour.
    fmt_yellow = fmt;
    fmt_yellow.size = 0.9 * f;
    fmt_yellow.color = AMOUNT_COLOUR;

    Measures m{};
    m.x0 = int(0.03 * wid);
    m.y2 = int(hei / 2.35);
    m.y1 = int(0.2 * m.y2);
    m.c = int(0.5 * wid);
    m.g = int(0.05 * m.c);
    m.eq = int(0.25 * wid);
    {
        // Text boxes size themselves to their content here, so real heights and widths can be read
        // before anything is drawn. The "=" box gives the line height on which symbols, coins and
        // numbers are centred.
        platform::classic::TextBox probe;
        probe.setDefaultStyle(fmt);
        probe.setAutoSize(platform::classic::AutoSize::Left);
        probe.setText("any");
        m.s = int(0.55 * probe.boxHeight());
        probe.setText("=");
        m.eqHeight = probe.boxHeight();
        m.eqWidth = probe.boxWidth();
    }

    const double anyWidth = text("any", fmt, m.x0, m.y1);
    // Our title font stands taller than its size; a star as high as the whole line would
    // reach the "=", so it is as high as the other symbols, on the same middle.
    image(FirstGFX, m.x0 + anyWidth + m.g, m.y1 + m.eqHeight / 2 - m.s / 2, m.s);
    amount(m, m.eq, m.y1, first);
    triple(m, "second", m.x0, m.y2);
    amount(m, m.eq, m.y2, sec);
    triple(m, "third", m.c + m.x0, m.y1);
    amount(m, m.c + m.eq, m.y1, third);
    triple(m, "fourth", m.c + m.x0, m.y2);
    amount(m, m.c + m.eq, m.y2, forth);

    texture_ = platform::gpu::Texture::fromPixelBuffer(canvas_->pixels());
    // Only weak pointers are handed over, so this registration does not keep the texture or the
    // canvas alive.
    utils::Garbage::add(std::weak_ptr<platform::gpu::Texture>(texture_),
                        std::weak_ptr<platform::classic::Canvas>(canvas_));
    canvas_.reset();
    picture_ = std::make_shared<platform::gpu::Image>(texture_);
    addChild(picture_);
}

double SlotsLegend::text(const std::string& label, const platform::classic::text::TextStyle& style,
                         double x, double y) {
    platform::classic::TextBox box;
    box.setDefaultStyle(style);
    box.setAutoSize(platform::classic::AutoSize::Left);
    box.setText(label);
    canvas_->draw(box, Matrix::translation(x, y), true);
    return box.boxWidth();
}

// Scales the picture to the given height and keeps its proportions: 60 by 80 drawn 20 high gets
// scale 0.25 and reports a width of 15. With no picture it returns before writing width, so
// callers set theirs to 0 first.
void SlotsLegend::image(const std::shared_ptr<const platform::classic::Canvas>& picture, double x,
                        double y, double height, double* width) {
    if (!picture || picture->height() <= 0)
        return;
    const double scale = height / picture->height();
    platform::classic::ImageNode node(picture, true);
    canvas_->draw(node, Matrix::make(scale, scale, 0, x, y), true);
    if (width)
        *width = picture->width() * scale;
}

void SlotsLegend::amount(const Measures& m, double eqX, double y, int32_t value) {
    text("=", fmt, eqX, y);
    const double middle = y + m.eqHeight / 2;
    const double coinX = eqX + m.eqWidth + m.g;
    double coinWidth = 0;
    image(TokenGFX, coinX, middle - m.s / 2, m.s, &coinWidth);
    const double lower = 1 * Engine::SCALE;
    // The number is measured before it is drawn, because its smaller font gives a box of another
    // height and its top must be worked out from the row's middle.
    platform::classic::TextBox probe;
    probe.setDefaultStyle(fmt_yellow);
    probe.setAutoSize(platform::classic::AutoSize::Left);
    probe.setText(std::to_string(value));
    text(std::to_string(value), fmt_yellow, coinX + coinWidth,
         middle - probe.boxHeight() / 2 + lower);
}

// Any name but "second" or "third" draws the fourth symbol. x is a local copy that moves on by the
// drawn width plus half a gap: from 12 with width 22 and g = 10, the pictures stand at 12, 39 and
// 66.
void SlotsLegend::triple(const Measures& m, const std::string& symbol, double x, double y) {
    const auto& picture = symbol == "second" ? SecodGFX : symbol == "third" ? ThirdGFX : FourthGFX;
    const double top = y + m.eqHeight / 2 - m.s / 2;
    for (int k = 0; k < 3; ++k) {
        double width = 0;
        image(picture, x, top, m.s, &width);
        x += width + m.g / 2;
    }
}

}  // namespace hidden_objects::ui::slots
