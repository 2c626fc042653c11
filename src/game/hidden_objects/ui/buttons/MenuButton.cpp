/*
 * Wraps a SkinnedButton with the configured skins and label, and turns its trigger event into a
 * click sound and the caller's action. The constructor runs init, which styles the inner button,
 * adds it as a child and subscribes to it; from then on a press goes through onPressed. The
 * enabled flag is kept here and not passed to the inner button, so onPressed has to check it
 * before anything else happens.
 */
#include "game/hidden_objects/ui/buttons/MenuButton.h"

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "platform/gpu/display/Image.h"

namespace hidden_objects::ui::buttons {

using platform::gpu::ui::SkinnedButton;

namespace {

constexpr double kDefaultLabelFactor = 8;
constexpr double kIconShift = 5;
constexpr double kIconHeight = 0.7;

}  // namespace

MenuButton::MenuButton(int32_t wid, int32_t hei, std::string txt, double fontsize,
                       std::function<void()> onSelected, bool showCoinsIcon, bool canClickOnlyOnce)
    : wid(wid),
      hei(hei),
      txt(std::move(txt)),
      onSelected(std::move(onSelected)),
      fontsize(fontsize),
      config(&Config::getInstance()),
      showCoinsIcon(showCoinsIcon),
      canClickOnlyOnce(canClickOnlyOnce) {
    init();
}

// With fontsize 0, overlayButtonLabel 2 and a scale of 1.5 the result is 8 * 2 * 1.5 = 24. A
// nonzero fontsize is used as it is, without the scale.
double MenuButton::labelSize() const {
    return fontsize != 0 ? fontsize
                         : kDefaultLabelFactor * config->overlayButtonLabel * Engine::SCALE;
}

void MenuButton::init() {
    button = std::make_shared<SkinnedButton>();
    button->setDefaultSkin(config->menuBtn_img());
    button->setDownSkin(config->menuBtnDown_img());
    platform::gpu::text::TextFormat format;
    format.font = config->normalFontName;
    format.size = labelSize();
    format.color = colors::ColorScheme::menu_text_color;
    format.hAlign = platform::gpu::text::HAlign::Center;
    format.vAlign = platform::gpu::text::VAlign::Center;
    button->setTextFormat(format);
    button->setLabel(txt);
    button->setSize(wid, hei);
    // Without loaded assets or without the coin texture the button is still built, just with no
    // icon.
    if (showCoinsIcon && Root::assets) {
        if (auto texture = Root::assets->getTexture(COIN_ICON)) {
            auto icon = std::make_shared<platform::gpu::Image>(texture);
            const double h = kIconHeight * hei;
            // The width follows the texture's proportions: with hei 100 the icon is 70 high, and a
            // 60 by 40 texture makes it 105 wide.
            icon->setWidth(h * texture->width() / texture->height());
            icon->setHeight(h);
            button->setDefaultIcon(icon);
            button->setIconPosition(SkinnedButton::IconPosition::Right);
            button->setIconOffset({kIconShift * Engine::SCALE, 0});
        }
    }
    addChild(button);
    pressed_ = button->addEventListener(SkinnedButton::TRIGGERED, [this](auto&) { onPressed(); });
}

void MenuButton::onPressed() {
    // A disabled button still shows its pressed skin while touched, so the skinned button
    // stays enabled and the press is refused here.
    if (!_enabled)
        return;
    SoundManager::getInstance().playClick();
    // The action may remove and drop this button.
    auto self = shared_from_this();
    if (onSelected)
        onSelected();
    // This runs after the action, so the action still sees the button enabled, and a
    // setEnabled(true) inside it is overridden here. The self pointer above keeps the object alive
    // for this write.
    if (canClickOnlyOnce)
        setEnabled(false);
}

void MenuButton::clean() {
    pressed_.remove();
}

void MenuButton::setLabel(const std::string& html) {
    txt = html;
    button->setLabel(html);
}

void MenuButton::setEnabled(bool enabled) {
    _enabled = enabled;
    setAlpha(enabled ? 1 : DISABLED_ALPHA);
}

}  // namespace hidden_objects::ui::buttons
