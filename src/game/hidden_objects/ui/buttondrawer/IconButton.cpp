/*
 * Draws both pictures of a toggle up front and swaps their roles in the base button on each press.
 * A press flips the state, swaps the pictures and then calls the handler with the id and the new
 * state. The handler may be switchSound, which passes the switch on to the root and plays the
 * click. The textures belong to the toggle and are freed by dispose or, failing that, by the
 * destructor.
 */
#include "game/hidden_objects/ui/buttondrawer/IconButton.h"

#include <algorithm>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/buttons/IconButton.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/TextBox.h"

namespace hidden_objects::ui::buttondrawer {

using colors::ColorScheme;
using platform::classic::Canvas;
using utils::toInt32;

namespace {

void centredText(Canvas& canvas, const std::string& text, const std::string& font, double size,
                 bool bold, uint32_t color, double width, double height, double y) {
    platform::classic::TextBox box;
    platform::classic::text::TextStyle style;
    style.font = font;
    style.size = size;
    style.bold = bold;
    style.color = color;
    style.align = platform::classic::text::TextAlign::Center;
    box.setDefaultStyle(style);
    box.setSize(width, height);
    box.setText(text);
    canvas.draw(box, platform::classic::Matrix::translation(0, y), true);
}

// The glyph takes the top of the picture and the caption the rest. With hei 100 the glyph is 46
// high in a box of 46, and the caption, 31 high, gets the 54 pixels below it.
std::shared_ptr<platform::gpu::Texture> drawState(int wid, int hei, const std::string& glyph,
                                                  const std::string& label, uint32_t color) {
    const int g = toInt32(IconButton::GLYPH_SHARE * hei);
    const int c = toInt32(IconButton::CAPTION_SHARE * hei);
    Canvas canvas(std::max(1, wid), std::max(1, hei), true, 0);
    centredText(canvas, glyph, buttons::IconButton::ICON_FONT, g, false, color, wid, g, 0);
    centredText(canvas, label, Config::getInstance().normalFontName, c, true, color, wid, hei - g,
                g);
    return platform::gpu::Texture::fromPixelBuffer(canvas.pixels());
}

}  // namespace

IconButton::IconButton(const MenuItem& menuItemObj)
    : Button(nullptr),
      onSelected(menuItemObj.handler),
      id(menuItemObj.id),
      isOn(menuItemObj.isOn),
      textColor(ColorScheme::main_menu_text_color),
      textDownColor(ColorScheme::main_menu_text_down_color) {
    const int wid = toInt32(menuItemObj.wid);
    const int hei = toInt32(menuItemObj.hei);
    // The caption is the same in both pictures; the glyph and the colour differ. Both are drawn
    // here alone, with the scheme's colours at this moment.
    onTexture = drawState(wid, hei, menuItemObj.icon, menuItemObj.label, textColor);
    offTexture = drawState(wid, hei, menuItemObj.iconDown, menuItemObj.label, textDownColor);
    setName(id);
    // The base was built without a texture, so this call gives the button its first pictures.
    showState();
    triggered_ = addEventListener(TRIGGERED, [this](auto&) { onTriggered(); });
}

IconButton::~IconButton() {
    releaseTextures();
}

void IconButton::onTriggered() {
    // Flipped before the handler runs, so on() already agrees with the value the handler receives.
    isOn = !isOn;
    showState();
    if (onSelected)
        onSelected(id, isOn);
}

void IconButton::showState() {
    setUpState(isOn ? onTexture : offTexture);
    setDownState(isOn ? offTexture : onTexture);
}

// An id other than these two switches nothing but still clicks, as does a call made while there is
// no root. The click comes last, so it follows the new setting.
void IconButton::switchSound(const std::string& id, bool isOn) {
    if (auto* root = Root::inst) {
        if (id == "sfx")
            root->toggleSoundFX(isOn);
        else if (id == "music")
            root->toggleMusic(isOn);
    }
    SoundManager::getInstance().playClick();
}

void IconButton::dispose() {
    triggered_.remove();
    Button::dispose();
    releaseTextures();
}

// Runs from dispose and again from the destructor. The reset leaves both pointers null, so the
// second run finds nothing to free.
void IconButton::releaseTextures() {
    // Registered nowhere else: the pictures go with the toggle.
    for (auto* t : {&onTexture, &offTexture}) {
        if (*t)
            (*t)->dispose();
        t->reset();
    }
}

}  // namespace hidden_objects::ui::buttondrawer
