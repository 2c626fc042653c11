/*
 * Draws the slot symbols and the coin token in code and hands them out as shared, read-only
 * canvases. symbol looks a name up among the glyphs, draws it on first request and returns the
 * same canvas afterwards; an unknown name gets the token. The finished pictures sit in function
 * statics, so they stay for the rest of the program.
 */
#include "game/hidden_objects/ui/slots/SlotsGFX.h"

#include <cmath>
#include <map>

#include "platform/classic/ShapeNode.h"
#include "platform/classic/TextBox.h"

namespace hidden_objects::ui::slots {

namespace {

using platform::classic::Canvas;

constexpr double kPictureSize = 96;
constexpr int kTokenSize = 64;
constexpr const char* kEmojiFont = "Noto Color Emoji";

// The reels' symbols are the same emoji on cards (the content pack draws those).
const std::map<std::string, std::string>& glyphs() {
    static const std::map<std::string, std::string> g = {{"first", "\u2B50"},
                                                         {"second", "\U0001F352"},
                                                         {"third", "\U0001F514"},
                                                         {"fourth", "\U0001F48E"}};
    return g;
}

// The box takes its size from the text, so it is measured only after the text is set. Rounding up
// keeps a fractional edge from being cut: 110.4 becomes 111.
std::shared_ptr<const Canvas> drawGlyph(const std::string& glyph) {
    platform::classic::TextBox box;
    platform::classic::text::TextStyle style;
    style.font = kEmojiFont;
    style.size = kPictureSize;
    box.setDefaultStyle(style);
    box.setAutoSize(platform::classic::AutoSize::Left);
    box.setText(glyph);
    auto canvas = std::make_shared<Canvas>(int(std::ceil(box.boxWidth())),
                                           int(std::ceil(box.boxHeight())), true, 0);
    canvas->draw(box);
    return canvas;
}

// With r = 32 the dark disc has radius 31 and the gradient face 28, which leaves a rim 3 wide; the
// ring runs at 22.4.
std::shared_ptr<const Canvas> drawToken() {
    using platform::classic::GradientKind;
    const double r = kTokenSize / 2.0;
    platform::classic::ShapeNode coin;
    auto& d = coin.drawing();
    d.beginFill(0x9A6A00);
    d.drawCircle(r, r, r - 1);
    d.beginGradientFill(GradientKind::Linear, {0xFFF4B0, 0xF5C400, 0xD29A00}, {1, 1, 1},
                        {0, 128, 255},
                        platform::classic::Matrix::gradientBox(kTokenSize, kTokenSize, 0.8));
    d.drawCircle(r, r, r - 4);
    d.endFill();
    // The fill has ended by now, so this circle is drawn as an outline and the face stays visible
    // inside it.
    d.lineStyle(3, 0xB07800);
    d.drawCircle(r, r, r * 0.7);
    auto canvas = std::make_shared<Canvas>(kTokenSize, kTokenSize, true, 0);
    canvas->draw(coin);
    return canvas;
}

}  // namespace

std::shared_ptr<const Canvas> SlotsGFX::symbol(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const Canvas>> drawn;
    auto it = glyphs().find(name);
    // Checked before the cache is touched, because indexing drawn would leave an empty entry for
    // each unknown name.
    if (it == glyphs().end())
        return token();
    // A reference into the map, so the assignment below also stores the picture for later calls.
    auto& picture = drawn[name];
    if (!picture)
        picture = drawGlyph(it->second);
    return picture;
}

// The static is initialised on the first call, so nothing is drawn until a token is asked for.
std::shared_ptr<const Canvas> SlotsGFX::token() {
    static const auto picture = drawToken();
    return picture;
}

}  // namespace hidden_objects::ui::slots
