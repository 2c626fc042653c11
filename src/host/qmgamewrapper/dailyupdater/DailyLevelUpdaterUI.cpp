/*
 * Builds the whole panel in the constructor, in panel units of 600 by 1024, and afterwards
 * repaints only two of its shapes. setProgress redraws the bar, while fitTo scales and centres the
 * panel and redraws the backdrop out to the stage's edges. Both reach the shapes through members
 * that destroy empties, so neither may be called after destroy.
 */
#include "host/qmgamewrapper/dailyupdater/DailyLevelUpdaterUI.h"

#include <algorithm>

#include "platform/classic/MouseEvents.h"
#include "platform/classic/TextBox.h"

namespace qmgamewrapper::dailyupdater {

using platform::classic::GradientKind;
using platform::classic::Matrix;
using platform::classic::ShapeNode;
using platform::classic::TextBox;

namespace {

constexpr double kButtonW = 80;
constexpr double kButtonH = 43;

std::shared_ptr<TextBox> label(const std::string& text, double size, double width) {
    auto box = std::make_shared<TextBox>();
    auto style = box->defaultStyle();
    style.size = size;
    style.color = 0xFFFFFF;
    style.align = platform::classic::text::TextAlign::Center;
    box->setDefaultStyle(style);
    // The box height follows the text size: size 20 gives 32 units, size 30 gives 48.
    box->setSize(width, size * 1.6);
    box->setText(text);
    // Keeps the text from taking the mouse, since the skip label lies on top of the button's face.
    box->setMouseEnabled(false);
    return box;
}

/// The backdrop over the stage's whole area (in panel units) and a card behind the bar.
void drawBackground(platform::classic::Drawing& d, double x, double y, double width,
                    double height) {
    d.clear();
    // The angle is a quarter turn in radians, so the colours run down the height instead of across
    // the width.
    d.beginGradientFill(GradientKind::Linear, {0x1D3B4A, 0x0B1820}, {1, 1}, {0, 255},
                        Matrix::gradientBox(width, height, 1.5707963, x, y));
    d.drawRect(x, y, width, height);
    d.endFill();
    d.lineStyle(2, 0xF2C14E, 0.8);
    d.beginFill(0x000000, 0.35);
    // The card stays at fixed panel coordinates whatever area the backdrop covers: x 70 to 530 and
    // y 520 to 850, around the title, the bar and the button.
    d.drawRoundRect(70, 520, DailyLevelUpdaterUI::WIDTH - 140, 330, 28);
    d.endFill();
}

std::shared_ptr<platform::classic::Group> skipButton() {
    auto button = std::make_shared<platform::classic::Group>();
    auto face = std::make_shared<ShapeNode>();
    face->drawing().lineStyle(2, 0xFFFFFF, 0.9);
    face->drawing().beginFill(0x2E6F8E, 1);
    face->drawing().drawRoundRect(0, 0, kButtonW, kButtonH, 16);
    face->drawing().endFill();
    button->addChild(face);
    auto text = label("Skip", 20, kButtonW);
    // 32 is the label's height at size 20 (20 * 1.6), so the text sits 5.5 units down, centred in
    // the 43.
    text->setY((kButtonH - 32) / 2);
    button->addChild(text);
    button->setButtonMode(true);
    button->setName("skipButton");
    // Moving up by 5 puts the button's bottom edge at 743 + 43 = 786, level with the bar's at 753
    // + 33.
    button->setPosition(DailyLevelUpdaterUI::BUTTON_X, DailyLevelUpdaterUI::BUTTON_Y - 5);
    return button;
}

}  // namespace

DailyLevelUpdaterUI::DailyLevelUpdaterUI() {
    setName("dailyLevelUpdater");
    background_ = std::make_shared<ShapeNode>();
    background_->setName("background");
    drawBackground(background_->drawing(), 0, 0, WIDTH, HEIGHT);
    // Added first so that it lies behind the title, the bar and the button.
    addChild(background_);
    auto title = label("Fetching today's levels", 30, WIDTH);
    title->setY(600);
    addChild(title);
    bar_ = std::make_shared<ShapeNode>();
    bar_->setName("progressBar");
    bar_->setPosition(PROGRESSBAR_X, PROGRESSBAR_Y);
    addChild(bar_);
    button_ = skipButton();
    addChild(button_);
    // The handler captures a bare this, so the handle is kept for destroy to cut the link.
    skipListener_ = button_->addEventListener(platform::classic::mouse_events::CLICK,
                                              [this](auto&) { dispatchEventWith(EVENT_SKIP); });
    // Draws the empty track, so the bar is visible before the first progress arrives.
    setProgress(0);
}

void DailyLevelUpdaterUI::setProgress(double progress) {
    auto& d = bar_->drawing();
    d.clear();
    d.beginFill(0x000000, 0.8);
    d.drawRect(0, 0, PROGRESSBAR_W, PROGRESSBAR_H);
    d.endFill();
    d.beginFill(0xFFFFFF, 1);
    // Progress is a fraction: 0.25 fills 72 of the 288 units. A negative value counts as 0; it
    // must not exceed 1 for the fill to stay on its track.
    d.drawRect(0, 0, PROGRESSBAR_W * std::max(progress, 0.0), PROGRESSBAR_H);
    d.endFill();
    bar_->changed();
}

void DailyLevelUpdaterUI::fitTo(double stageWidth, double stageHeight) {
    // The 1.0 prevents enlarging. A stage of 1024 by 768 gives min(1, 1.71, 0.75) = 0.75.
    const double scale = std::min({1.0, stageWidth / WIDTH, stageHeight / HEIGHT});
    setScale(scale);
    const double x = (stageWidth - WIDTH * scale) / 2;
    const double y = (stageHeight - HEIGHT * scale) / 2;
    setPosition(x, y);
    // The backdrop is a child and is scaled with the panel, so the stage's area is converted back
    // to panel units. At 1024 by 768 the panel sits at x = 287, and the backdrop starts at -287 /
    // 0.75, about -383, and is about 1365 wide.
    drawBackground(background_->drawing(), -x / scale, -y / scale, stageWidth / scale,
                   stageHeight / scale);
    background_->changed();
}

void DailyLevelUpdaterUI::destroy() {
    skipListener_.remove();
    removeChildren();
    background_.reset();
    bar_.reset();
    button_.reset();
    // Leaving the parent comes last because it may release the last reference to this panel; no
    // member is touched afterwards.
    if (parent())
        parent()->removeChild(this);
}

}  // namespace qmgamewrapper::dailyupdater
