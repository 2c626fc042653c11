/*
 * Draws a band with a hint at the top left and buttons at the bottom right, its margins, text and
 * button heights scaled by the engine's texture factor. The layout is done once in the constructor
 * from the rectangle's width and height; its x and y are not used. A tap on the first button goes
 * through continueOn, which removes the panel and then calls onContinue.
 */
#include "game/hidden_objects/ui/Game3DControlPanel.h"

#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/sys/LinkOpener.h"

namespace hidden_objects::ui {

using utils::DrawUtils;
using utils::toInt32;

namespace {
constexpr uint32_t kTint = 0x212121;
constexpr uint32_t kTopLine = 0x676767;
constexpr double kTextSize = 24;
constexpr double kButtonHeight = 50;
constexpr double kLabelAlpha = 0.6;
}  // namespace

Game3DControlPanel::Game3DControlPanel(const platform::gpu::Rectangle& ui_rect,
                                       std::function<void()> onContinue)
    : onContinue(std::move(onContinue)) {
    setName("Game3DControlPanel");
    const int f = Engine::inst ? Engine::inst->textureScaleFactor : 1;
    const int32_t W = toInt32(ui_rect.width);
    const int32_t H = toInt32(ui_rect.height);
    const int32_t m = 20 * f;
    if (Root::PAPER_TEX)
        DrawUtils::drawTintedTexturedBackground(*this, Root::PAPER_TEX, kTint, 0, 0, W, H);
    else
        DrawUtils::drawLine(*this, 0, 0, W, H, kTint);
    DrawUtils::drawLine(*this, 0, 0, W, 2, kTopLine);
    DrawUtils::drawLine(*this, 0, 2, W, 1, 0x000000);
    auto label = DrawUtils::createTextLabelwShadow(*this, m, m, TILT_TEXT, kTextSize * f,
                                                   Engine::SCALE, 0, true);
    label->setAlpha(kLabelAlpha);

    const int32_t bw = toInt32(0.25 * W);
    const int32_t bh = toInt32(kButtonHeight * f);
    auto next = std::make_shared<buttons::MenuButton>(bw, bh, "Continue", kTextSize * f,
                                                      [this] { continueOn(); });
    next->setName("Continue");
    // For W = 800 and f = 1 this button is 200 wide and sits at x = 800 - 220 = 580; the second,
    // 320 wide, goes to 580 - 340 = 240.
    next->setX(W - (bw + m));
    next->setY(H - (bh + m));
    addChild(next);
    // Anything the panel needs with or without the link has to be added above this return.
    if (Engine::WALLPAPER_URL.empty())
        return;
    const int32_t ww = toInt32(0.4 * W);
    auto wallpaper = std::make_shared<buttons::MenuButton>(ww, bh, "Live Wallpaper!", kTextSize * f,
                                                           [] { openWallpaper(); });
    wallpaper->setName("Live Wallpaper!");
    wallpaper->setX(next->x() - (ww + m));
    wallpaper->setY(next->y());
    addChild(wallpaper);
}

void Game3DControlPanel::continueOn() {
    // Keeps the panel alive, since removal may drop the last other reference while its own method
    // runs. The callback runs after removal, so it finds the display tree without the panel.
    auto self = shared_from_this();
    auto next = onContinue;
    removeFromParent();
    if (next)
        next();
}

void Game3DControlPanel::openWallpaper() {
    utils::log("Click Wallpaper Link from Game");
    platform::sys::LinkOpener::open(Engine::WALLPAPER_URL);
}

}  // namespace hidden_objects::ui
