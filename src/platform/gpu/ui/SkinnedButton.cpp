/*
 * Keeps two skins, a label and an optional icon in one container and places them by hand. The
 * setters for skins, label, icon and placement store their value and end in layout(), which works
 * out the positions afresh. Touches go through the press tracker, which calls back into
 * showPressed() to switch skins and sends the event when a press completes. Both skin slots always
 * hold an object, so the code uses them without null checks.
 */
#include "platform/gpu/ui/SkinnedButton.h"

#include "platform/gpu/display/Sprite.h"

namespace platform::gpu::ui {

namespace {

constexpr double kDisabledAlpha = 0.5;
// Children of contents_, bottom first.
constexpr int kDefaultSkinIndex = 0;
constexpr int kDownSkinIndex = 1;

// The scale is reset first so that sizing does not start from what an earlier layout left behind.
void stretch(DisplayObject& skin, double width, double height) {
    skin.setScale(1);
    skin.setWidth(width);
    skin.setHeight(height);
}

}  // namespace

SkinnedButton::SkinnedButton()
    : contents_(std::make_shared<Sprite>()),
      defaultSkin_(std::make_shared<Sprite>()),
      downSkin_(std::make_shared<Sprite>()),
      label_(std::make_shared<HtmlLabel>()),
      presses_(
          *this, [this](bool pressed) { showPressed(pressed); },
          [this] { dispatchEventWith(TRIGGERED, true); }) {
    // Empty sprites hold the skins' places until skins are given.
    contents_->addChild(defaultSkin_);
    contents_->addChild(downSkin_);
    contents_->addChild(label_);
    addChild(contents_);
    showPressed(false);
}

void SkinnedButton::replace(std::shared_ptr<DisplayObject>& slot,
                            std::shared_ptr<DisplayObject> next, int index) {
    // The old skin leaves before the new one enters, so the index counts only the other children
    // and the skins stay below the label.
    contents_->removeChild(slot.get());
    slot = next ? std::move(next) : std::make_shared<Sprite>();
    contents_->addChildAt(slot, index);
}

void SkinnedButton::setDefaultSkin(std::shared_ptr<DisplayObject> skin) {
    replace(defaultSkin_, std::move(skin), kDefaultSkinIndex);
    // A new skin arrives with its own visibility, and a press may be under way, so the choice of
    // skin is made again.
    showPressed(isDown());
    layout();
}

void SkinnedButton::setDownSkin(std::shared_ptr<DisplayObject> skin) {
    replace(downSkin_, std::move(skin), kDownSkinIndex);
    showPressed(isDown());
    layout();
}

void SkinnedButton::setLabel(std::string html) {
    label_->setText(std::move(html));
    layout();
}

void SkinnedButton::setStyleSheet(std::shared_ptr<const classic::text::StyleTable> sheet) {
    label_->setStyleSheet(std::move(sheet));
    layout();
}

void SkinnedButton::setTextFormat(text::TextFormat format) {
    label_->setFormat(std::move(format));
    layout();
}

void SkinnedButton::setDefaultIcon(std::shared_ptr<DisplayObject> icon) {
    if (icon_)
        contents_->removeChild(icon_.get());
    icon_ = std::move(icon);
    // Added last, the icon lies above the label and leaves the fixed skin indices as they are.
    if (icon_)
        contents_->addChild(icon_);
    layout();
}

void SkinnedButton::setIconPosition(IconPosition position) {
    relayout(iconPosition_, position);
}

void SkinnedButton::setIconOffset(Point offset) {
    relayout(iconOffset_, offset);
}

void SkinnedButton::setLabelOffset(Point offset) {
    relayout(labelOffset_, offset);
}

void SkinnedButton::setGap(double gap) {
    relayout(gap_, gap);
}

void SkinnedButton::setHorizontalAlign(Align align) {
    relayout(align_, align);
}

void SkinnedButton::setPaddingLeft(double padding) {
    relayout(paddingLeft_, padding);
}

void SkinnedButton::setSize(double width, double height) {
    // A negative size becomes 0, and so does NaN, because std::max returns its first argument when
    // the comparison fails.
    width_ = std::max(0.0, width);
    height_ = std::max(0.0, height);
    layout();
}

void SkinnedButton::setIsEnabled(bool enabled) {
    presses_.setEnabled(enabled);
    // The fade goes on the contents, so an alpha set on the button itself is kept.
    contents_->setAlpha(enabled ? 1 : kDisabledAlpha);
}

void SkinnedButton::showPressed(bool pressed) {
    // Without a pressed skin the default skin stays.
    bool hasDown = downSkin_->getBounds(downSkin_.get()).width > 0;
    defaultSkin_->setVisible(!(pressed && hasDown));
    downSkin_->setVisible(pressed && hasDown);
}

void SkinnedButton::layout() {
    stretch(*defaultSkin_, width_, height_);
    stretch(*downSkin_, width_, height_);
    bool hasLabel = !label_->text().empty();
    Rectangle lb = hasLabel ? label_->box() : Rectangle{};
    Rectangle ib = icon_ ? icon_->getBounds(contents_.get()) : Rectangle{};
    double iconW = icon_ ? ib.width : 0, iconH = icon_ ? ib.height : 0;
    double gap = hasLabel && icon_ ? gap_ : 0;
    // In a 200 wide button, a label of 80, a gap of 10 and an icon of 20 total 110, so centred
    // content starts at 45. With the icon on the right the label is at 45 and the icon at 135;
    // with it on the left the icon is at 45 and the label at 75.
    double total = lb.width + gap + iconW;
    double left = align_ == Align::Center ? (width_ - total) / 2 : paddingLeft_;
    bool iconFirst = iconPosition_ == IconPosition::Left;
    double labelX = iconFirst ? left + iconW + gap : left;
    double iconX = iconFirst ? left : left + lb.width + gap;
    label_->setX(labelX + labelOffset_.x);
    label_->setY((height_ - lb.height) / 2 + labelOffset_.y);
    // An icon at x 5 whose bounds start at 2 moves to 5 - 2 + 45 = 48 for an iconX of 45, which
    // puts its visible edge at 45.
    if (icon_) {
        // Bounds may start off the icon's origin (a pivot, a trimmed frame).
        icon_->setX(icon_->x() - ib.x + iconX + iconOffset_.x);
        icon_->setY(icon_->y() - ib.y + (height_ - iconH) / 2 + iconOffset_.y);
    }
}

DisplayObject* SkinnedButton::hitTest(Point local, bool forTouch) {
    // Checked here as well, because the rectangle test below would otherwise claim touches for a
    // hidden or untouchable button.
    if (forTouch && (!visible() || !touchable()))
        return nullptr;
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(local, forTouch))
        return hit;
    return Rectangle{0, 0, width_, height_}.contains(local.x, local.y) ? this : nullptr;
}

}  // namespace platform::gpu::ui
