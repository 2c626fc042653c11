/*
 * Builds an optional dark box, a shadow label and a front label, and adds them to the caller's
 * container in that order, which is also their drawing order. Later changes go through the
 * setters, which keep the two labels in step in text, position, alpha and alignment. The box is
 * placed once in the constructor, and the setters do not touch it.
 */
#include "game/hidden_objects/ui/ShadowTextField.h"

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "game/hidden_objects/utils/IntConversion.h"

namespace hidden_objects::ui {

using platform::gpu::text::HAlign;
using platform::gpu::text::TextField;
using platform::gpu::text::TextFormat;
using platform::gpu::text::VAlign;
using utils::toInt32;

namespace {

constexpr double kBoxAlpha = 0.9;
constexpr double kBoxInset = 0.2;
constexpr double kBoxHeight = 1.5;
constexpr double kLabelHeight = 1.6;

// An unknown word falls back to left, as it falls back to top in vAlignOf.
HAlign hAlignOf(const std::string& a) {
    if (a == "center")
        return HAlign::Center;
    if (a == "right")
        return HAlign::Right;
    return HAlign::Left;
}

VAlign vAlignOf(const std::string& a) {
    if (a == "center" || a == "middle")
        return VAlign::Center;
    if (a == "bottom")
        return VAlign::Bottom;
    return VAlign::Top;
}

}  // namespace

ShadowTextField::ShadowTextField(platform::gpu::DisplayObjectContainer& container, double wid,
                                 double xPos, double yPos, const std::string& label,
                                 double fontSize, bool yellow, const std::string& hAlign,
                                 bool createBG)
    : textShadowColor(yellow ? YELLOW_SHADOW : PLAIN_SHADOW),
      textColor(yellow ? YELLOW : colors::ColorScheme::menu_text_color),
      scale(Engine::SCALE) {
    if (createBG) {
        // The box is inset by a fifth of the width on each side: at width 200 and font size 38 it
        // is 120 x 57 and starts 40 to the right of xPos.
        const int32_t m = toInt32(kBoxInset * wid);
        bgQuad = std::make_shared<platform::gpu::Quad>(std::max(0.0, wid - 2.0 * m),
                                                       kBoxHeight * fontSize, 0x000000);
        bgQuad->setAlpha(kBoxAlpha);
        bgQuad->setX(xPos + m);
        bgQuad->setY(yPos);
        container.addChild(bgQuad);
    }
    txtShadow = makeLabel(container, wid, fontSize, textShadowColor, label, hAlign);
    txt = makeLabel(container, wid, fontSize, textColor, label, hAlign);
    // The labels are created without a position, so these calls place them and apply the shadow's
    // offset.
    setX(xPos);
    setY(yPos);
}

// The label is 1.6 times the font size high, 60.8 for size 38, and it takes no touches, so it does
// not block what lies beneath.
std::shared_ptr<TextField> ShadowTextField::makeLabel(
    platform::gpu::DisplayObjectContainer& container, double wid, double fontSize, uint32_t color,
    const std::string& label, const std::string& hAlign) {
    TextFormat f;
    f.font = Config::getInstance().normalFontName;
    f.size = fontSize;
    f.color = color;
    f.hAlign = hAlignOf(hAlign);
    f.vAlign = VAlign::Top;
    f.italic = true;
    auto field = std::make_shared<TextField>(wid, kLabelHeight * fontSize, label, f);
    field->setTouchable(false);
    field->setBatchable(true);
    container.addChild(field);
    return field;
}

void ShadowTextField::setText(const std::string& text) {
    txt->setText(text);
    txtShadow->setText(text);
}

void ShadowTextField::setX(double x) {
    txt->setX(toInt32(x));
    // The offset is multiplied by the scale before the conversion: at scale 2, x = 10 puts the
    // shadow at 12, and y = 10 puts it at 14. A changed offset field shows at the next setX or
    // setY.
    txtShadow->setX(toInt32(x + shadowOffsetX * scale));
}

void ShadowTextField::setY(double y) {
    txt->setY(toInt32(y));
    txtShadow->setY(toInt32(y + shadowOffsetY * scale));
}

void ShadowTextField::setAlpha(double alpha) {
    txt->setAlpha(alpha);
    txtShadow->setAlpha(alpha);
}

void ShadowTextField::setAlign(const std::string& hAlign, const std::string& vAlign) {
    for (auto* field : {txt.get(), txtShadow.get()}) {
        // Each label's own format is copied and changed, so the shadow keeps its colour; one
        // format for both would make them look the same.
        TextFormat f = field->format();
        f.hAlign = hAlignOf(hAlign);
        f.vAlign = vAlignOf(vAlign);
        field->setFormat(f);
    }
}

}  // namespace hidden_objects::ui
