/*
 * Shows the two help steps over a running level and demonstrates each on the level itself. The
 * constructor adds the dim, title and buttons, then the pinch step or the enlarge step, and fades
 * the whole in without the base's panel or entrance timeline. Each demo is a chain of ticks:
 * zoomTick or enlargeTick acts on the game and asks scheduleTick for the next one, until _stopDemo
 * is set or the game is gone. close ends the demo and either puts up step 2 or finishes by running
 * the callback.
 */
#include "game/hidden_objects/overlays/level/HelpOverlay.h"

#include <algorithm>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/screens/Game.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "game/hidden_objects/ui/level/LevelClock.h"
#include "game/hidden_objects/ui/level/ZoomAndPanWrapper.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/display/Quad.h"
#include "platform/tween/Ease.h"

namespace hidden_objects::overlays {

using platform::gpu::text::TextField;
using platform::gpu::text::TextFormat;
using platform::tween::Ease;
using ui::buttons::MenuButton;
using utils::toInt32;

namespace {
constexpr double kDimAlpha = 0.4;
constexpr double kButtonHeightShare = 0.09;
constexpr double kFadeInSeconds = 0.7;
constexpr const char* kIconFont = "FontAwesome";
constexpr uint32_t kGlyphColor = 0xCCCCCC;
constexpr uint32_t kTextColor = 0xFFFFFF;

constexpr const char* kExpandGlyph = "\xEF\x81\xA5";  // U+F065
constexpr double kExpandSize = 85;
constexpr double kExpandTop = 0.32;
constexpr double kPinchTextTop = 0.24;

constexpr const char* kHandGlyph = "\xEF\x82\xA6";  // U+F0A6
constexpr double kHandSize = 38;
constexpr double kHandDrop = 1.25;
constexpr double kTapTextTop = 0.4;
constexpr uint32_t kLineColor = 0x666666;
constexpr double kLineAlpha = 0.4;
constexpr double kLineThickness = 2;
constexpr double kSecondLineShare = 0.45;
}  // namespace

HelpOverlay::HelpOverlay(platform::gpu::Rectangle rect, std::function<void()> a_callback,
                         std::weak_ptr<screens::Game> a_game, int a_step)
    : gamePanelRect(rect),
      step(a_step == 2 ? 2 : 1),
      _callback(std::move(a_callback)),
      _game(std::move(a_game)) {
    setName("HelpOverlay");
    // Goes first so that the dim lies beneath the step's text and icons.
    addChrome();
    if (step == 1)
        addPinchStep();
    else
        addEnlargeStep();
    // Hidden before the fade starts, so the overlay does not flash at full strength.
    setAlpha(0);
    fadeTo(1, kFadeInSeconds, Ease::quintOut);
}

void HelpOverlay::addChrome() {
    auto dim = std::make_shared<platform::gpu::Quad>(wid, hei, 0x000000);
    dim->setName("helpDim");
    dim->setAlpha(kDimAlpha);
    addChild(dim);
    auto closeIcon = addCloseButton(whileAlive([this] { close(); }));
    utils::DrawUtils::createTitleLabel(*this, margin, closeIcon->y(), contentWid, "Game Help",
                                       titleFontSize)
        ->setName("helpTitle");

    const int32_t w = contentWid / 2;
    auto button =
        std::make_shared<MenuButton>(w, toInt32(hei * kButtonHeightShare), "Continue",
                                     buttonLabelSize, whileAlive([this] { close(); }), false, true);
    button->setName("Continue");
    button->setX(toInt32((wid - w) / 2.0));
    button->setY(toInt32(hei / 2.0));
    addChild(button);
}

std::shared_ptr<TextField> HelpOverlay::addText(const std::string& text, double size,
                                                uint32_t color, double top, double boxHeight,
                                                const std::string& font) {
    TextFormat format;
    format.font = font;
    format.size = size;
    format.color = color;
    // Text is slanted, but icon glyphs must stay upright.
    format.italic = font != kIconFont;
    format.vAlign = platform::gpu::text::VAlign::Top;
    auto field = std::make_shared<TextField>(wid, boxHeight, text, format);
    field->setY(toInt32(top));
    // The box spans the whole screen width and would otherwise catch touches meant for what lies
    // under it.
    field->setTouchable(false);
    addChild(field);
    return field;
}

void HelpOverlay::addPinchStep() {
    const double textSize = paragraphTextBigSize;
    addText("Pinch to zoom the image", textSize, kTextColor, hei * kPinchTextTop, 2 * textSize,
            config->normalFontName)
        ->setName("helpText");
    const double glyph = kExpandSize * scaleFactor;
    addText(kExpandGlyph, glyph, kGlyphColor, hei * kExpandTop, 1.3 * glyph, kIconFont)
        ->setName("pinchIcon");
    // The demo needs a living level and does not run inside the configurator. The first tick is
    // called directly, so the zoom starts without a delay.
    if (level() && !gameInsideConfigurator)
        zoomTick();
}

void HelpOverlay::addEnlargeStep() {
    const double textSize = paragraphTextBigSize;
    addText("Tap the items to enlarge them", textSize, kTextColor, hei * kTapTextTop, 2 * textSize,
            config->normalFontName)
        ->setName("helpText");
    // At least one pixel: a scale of 0.3 gives 0.6, which would round down to an invisible line.
    const int32_t thickness = std::max(1, toInt32(kLineThickness * scaleFactor));
    // A panel at y 600 and 160 high gets its lines at 600 and 672.
    for (double y : {gamePanelRect.y, gamePanelRect.y + gamePanelRect.height * kSecondLineShare}) {
        auto line = std::make_shared<platform::gpu::Quad>(wid, thickness, kLineColor);
        line->setAlpha(kLineAlpha);
        line->setY(toInt32(y));
        line->setTouchable(false);
        addChild(line);
    }
    const double glyph = kHandSize * scaleFactor;
    _hand = addText(kHandGlyph, glyph, kGlyphColor, gamePanelRect.y + kHandDrop * glyph,
                    1.3 * glyph, kIconFont);
    _hand->setName("helpHand");
    // Cuts the box from screen width to a small square, because enlargeTick centres the hand by
    // half of its width.
    _hand->setSize(1.3 * glyph, 1.3 * glyph);
    if (level() && !gameInsideConfigurator)
        enlargeTick();
}

// The overlay does not keep the game alive, so the result can be null at any tick and is tested at
// each use.
std::shared_ptr<screens::Game> HelpOverlay::level() const {
    return _game.lock();
}

// The clock group is made on first use; if none is available the chain simply ends after the
// current tick.
void HelpOverlay::scheduleTick(double seconds) {
    if (!demo_)
        demo_ = ui::level::newClockGroup();
    if (!demo_)
        return;
    // One tick at a time, each scheduling the next: at most one per frame.
    demo_->delayedCall(whileAlive([this] { step == 1 ? zoomTick() : enlargeTick(); }), seconds);
}

void HelpOverlay::zoomTick() {
    auto game = level();
    if (_stopDemo || !game || !game->zoomAndPanWrapper)
        return;
    // The tick that turns the zoom round also counts as a step, so a direction lasts _zoomSteps +
    // 1 ticks: with 3 the counter goes 3, 2, 1, 0 and the next tick reverses.
    if (--_currentZoomSteps < 0) {
        _currentZoomSteps = _zoomSteps;
        _zoomSpeed = _zoomSpeed == _zoomOutSpeed ? _zoomInSpeed : _zoomOutSpeed;
    }
    game->zoomAndPanWrapper->manualZoom(_zoomSpeed);
    scheduleTick(ZOOM_TICK_SECONDS);
}

void HelpOverlay::enlargeTick() {
    auto game = level();
    if (_stopDemo || !game)
        return;
    // The point arrives in stage coordinates and only its x is used. When no item is shown the
    // hand stays where it is, but the chain goes on.
    if (auto point = game->showRandomScaledUpGuessItem(); point && _hand) {
        const auto local = globalToLocal(*point);
        _hand->setX(toInt32(local.x - _hand->width() / 2));
    }
    scheduleTick(ENLARGE_TICK_SECONDS);
}

// The flag is set before the level is touched, so a tick that still arrives does nothing. The
// level then gets one last call, with zoom speed 0 after the pinch step.
void HelpOverlay::endDemo() {
    _stopDemo = true;
    demo_.reset();
    auto game = level();
    if (!game || gameInsideConfigurator)
        return;
    if (step == 1) {
        if (game->zoomAndPanWrapper)
            game->zoomAndPanWrapper->manualZoom(0);
    } else {
        game->showRandomScaledUpGuessItem(true);
    }
}

void HelpOverlay::close() {
    // The close icon and Continue both lead here, and a second press must not add another step or
    // run the callback twice.
    if (closed_)
        return;
    closed_ = true;
    endDemo();
    // Keeps the overlay alive past its own removal, since members are still read below. The parent
    // is also fetched beforehand, as it is lost once the overlay is detached.
    auto self = shared_from_this();
    auto* host = parent();
    if (!gameInsideConfigurator)
        removeFromParent(true);
    // Step 1 passes the callback on instead of running it, so the caller hears back only after
    // step 2.
    if (step == 1) {
        if (host)
            host->addChild(std::make_shared<HelpOverlay>(gamePanelRect, _callback, _game, 2));
        return;
    }
    // Reached only from step 2, so closing the first step alone does not turn the hint off.
    if (storage)
        storage->turnOffPinchHint();
    if (auto next = _callback)
        next();
}

// Also covers removal without close, and unlike endDemo makes no last call into the level.
void HelpOverlay::cleanUp() {
    // The overlay or its level is going: no demo tick may reach the level after this.
    _stopDemo = true;
    demo_.reset();
    killOwnTweens();
    Overlay::cleanUp();
}

}  // namespace hidden_objects::overlays
