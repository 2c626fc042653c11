/*
 * Draws two pictures of a labelled rounded rectangle, face up and face down, and hands them to an
 * inner Button that swaps them on a press. The constructor scales the shadow offsets and then
 * calls init, which paints both canvases, turns them into textures, passes them through the atlas
 * if there is one, and subscribes to the inner button. A press goes through the virtual
 * onButtonTriggered. The textures belong to this object unless the atlas holds them, and
 * releaseTextures makes that distinction wherever they are let go.
 */
#include "game/hidden_objects/ui/buttons/SimpleButton.h"

#include <cmath>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/PictureAtlas.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/TextBox.h"

namespace hidden_objects::ui::buttons {

using colors::ColorScheme;
using platform::classic::Canvas;
using platform::classic::Matrix;
using utils::toInt32;

namespace {

constexpr double kCorner = 6;

void roundRect(Canvas& canvas, double x, double y, double w, double h, double corner,
               uint32_t color) {
    platform::classic::ShapeNode shape;
    shape.drawing().beginFill(color);
    shape.drawing().drawRoundRect(x, y, w, h, corner);
    shape.drawing().endFill();
    canvas.draw(shape);
}

void text(Canvas& canvas, const std::string& label, double size, uint32_t color, double w, double h,
          double x, double yOffset) {
    platform::classic::TextBox box;
    platform::classic::text::TextStyle style;
    style.font = Config::getInstance().normalFontName;
    style.size = size;
    style.color = color;
    style.align = platform::classic::text::TextAlign::Center;
    box.setDefaultStyle(style);
    box.setSize(w, h);
    // The text goes in after the style and the box size, because the height measured next depends
    // on all three. With h 40, a text height of 24 and yOffset 2 the box lands at (40 - 24) / 2 +
    // 2 = 10.
    box.setText(label);
    // Centred vertically by moving the box down by half the room the text leaves.
    const double y = std::round((h - box.textHeight()) / 2 + yOffset);
    canvas.draw(box, Matrix::make(1, 1, 0, x, y), true);
}

}  // namespace

SimpleButton::SimpleButton(int32_t wid, int32_t hei, std::string label, double fontsize,
                           std::function<void()> onSelected, std::shared_ptr<PictureAtlas> atlas)
    : upBGColor(ColorScheme::hint_button_bg_color),
      downColor(ColorScheme::hint_button_bg_down_color),
      wid(wid),
      hei(hei),
      onSelected(std::move(onSelected)),
      sound_mgr(&SoundManager::getInstance()),
      textDownColor(ColorScheme::main_menu_text_down_color),
      textColor(ColorScheme::main_menu_text_color),
      shaddowColor(ColorScheme::inst ? ColorScheme::inst->getDarkenedColor(
                                           ColorScheme::hint_button_bg_color, SHADOW_DARKEN)
                                     : 0),
      label(std::move(label)),
      fontsize(fontsize),
      atlas_(std::move(atlas)) {
    // The offsets are scaled before init, which reads them for the canvas size and for both
    // drawings. At a scale of 2 they become 2 and 4.
    shadowOffsetX = toInt32(shadowOffsetX * Engine::SCALE);
    shadowOffsetY = toInt32(shadowOffsetY * Engine::SCALE);
    init();
}

SimpleButton::~SimpleButton() {
    releaseTextures();
}

void SimpleButton::init() {
    const double r = toInt32(kCorner * Engine::SCALE);
    // The canvas is larger than the face by the shadow's offset, so a 200 wide face with an offset
    // of 2 needs 202. The lower bound of 1 keeps a zero or negative size from reaching the canvas.
    const int w = std::max(1, wid + shadowOffsetX);
    const int h = std::max(1, hei + shadowOffsetY);
    Canvas up(w, h, true, 0);
    // The shadow is painted first so that the face covers all of it but the strip at the right and
    // bottom edges.
    roundRect(up, shadowOffsetX, shadowOffsetY, wid, hei, r, shaddowColor);
    roundRect(up, 0, 0, wid, hei, r, upBGColor);
    text(up, label, fontsize, textColor, wid, hei, 0, 0);
    Canvas down(w, h, true, 0);
    // The places are exchanged for the pressed picture: the shadow colour stays at the origin and
    // the face, with its text, moves onto the offset.
    roundRect(down, 0, 0, wid, hei, r, shaddowColor);
    roundRect(down, shadowOffsetX, shadowOffsetY, wid, hei, r, downColor);
    text(down, label, fontsize, textDownColor, wid, hei, shadowOffsetX, shadowOffsetY);
    // The old textures are let go before the fields are overwritten, since releaseTextures works
    // on what the fields hold. On the first call both are empty and nothing happens.
    releaseTextures();
    upTexture = platform::gpu::Texture::fromPixelBuffer(up.pixels());
    downTexture = platform::gpu::Texture::fromPixelBuffer(down.pixels());
    if (atlas_) {
        upTexture = atlas_->take(upTexture);
        downTexture = atlas_->take(downTexture);
    }
    // A repeated init takes the previous inner button off first, so that one remains.
    if (btn)
        removeChild(btn.get(), true);
    btn = std::make_shared<platform::gpu::ui::Button>(upTexture, "", downTexture);
    addChild(btn);
    // The handler is looked up at press time, so a subclass's override is reached even though init
    // runs in the base constructor.
    pressed_ = btn->addEventListener(platform::gpu::ui::Button::TRIGGERED,
                                     [this](auto&) { onButtonTriggered(); });
}

void SimpleButton::onButtonTriggered() {
    if (!_enabled)
        return;
    sound_mgr->playClick();
    // The action may drop the last outside reference to this button; holding one here keeps the
    // object, and the function being run, alive until the call returns.
    auto self = shared_from_this();
    if (onSelected)
        onSelected();
}

void SimpleButton::setEnabled(bool enabled) {
    _enabled = enabled;
    btn->setEnabled(enabled);
}

void SimpleButton::dispose() {
    // The order matters: no more presses, then the display tree, and the textures last, once the
    // inner button that shows them has been disposed of.
    pressed_.remove();
    Sprite::dispose();
    releaseTextures();
}

void SimpleButton::releaseTextures() {
    // Nothing else shares these pictures: they go with the button, or with the atlas
    // that holds them.
    for (auto* t : {&upTexture, &downTexture}) {
        if (*t && !(atlas_ && atlas_->holds(**t)))
            (*t)->dispose();
        // Emptying the field makes a later call do nothing, as when the destructor follows
        // dispose.
        t->reset();
    }
}

}  // namespace hidden_objects::ui::buttons
