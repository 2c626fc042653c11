// The 3D preview of a won level: the bare picture, enlarged a little, moved in depth by the
// scene's depth map as the device tilts, with a control panel that leads on to the result.
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/screens/Game.h"
#include "game/hidden_objects/ui/Game3DControlPanel.h"
#include "game/hidden_objects/ui/level/SceneItem.h"
#include "game/hidden_objects/ui/level/ZoomAndPanWrapper.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "game/hidden_objects/utils/Map3DLoader.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace hidden_objects::screens {

using utils::toInt32;

namespace {
constexpr double kPreviewZoom = 1.12;
constexpr double kMoveSeconds = 0.6;
constexpr double kMapLoadDelayMs = 500;
}  // namespace

// The win must already be recorded in won, and both kinds of training go without the preview.
bool Game::showsPreview3D() const {
    return mapLoader && won && !bonusTrainingMode && !trainingMode;
}

void Game::loadDepthMapLater() {
    if (mapLoader)
        mapLoadCall_ = later(kMapLoadDelayMs,
                             [this] { mapLoader->loadMapLevelNu(uint32_t(currentLevelScene)); });
}

// Dividing the current scale out gives the picture's natural size, so the result doesn't depend on
// the zoom at the time of the win. With a fillRatio of 0.5, t is 0.56; a picture 1000 high then
// becomes 560, and in an area 500 high overlapY is -30, half of the excess.
void Game::openPreview3D() {
    const double t = zoomAndPanWrapper->fillRatio * kPreviewZoom;
    const double unscaledW = container->width() / container->scaleX();
    const double unscaledH = container->height() / container->scaleY();
    overlapX = toInt32((wid - unscaledW * t) * 0.5 / 2);
    overlapY = toInt32((contentPos_rect.height - unscaledH * t) * 0.5);
    // Items not found are still drawn over the picture and have to fade to leave it bare.
    for (auto& item : sceneItems_arr)
        if (item->isOn)
            item->fadeOut();

    auto c = container;
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::quintOut;
    // The effect waits for the end of the move, because startPreviewEffect measures the container
    // and needs its final size.
    vars.onComplete = whileLevel([this] { startPreviewEffect(); });
    platform::tween::Tween::to(
        platform::tween::TweenTarget::of(c), kMoveSeconds,
        {{[c] { return c->x(); }, [c](double v) { c->setX(v); }, double(overlapX)},
         {[c] { return c->y(); }, [c](double v) { c->setY(v); }, double(overlapY)},
         {[c] { return c->scaleX(); }, [c](double v) { c->setScale(v); }, t}},
        std::move(vars));

    auto panel =
        std::make_shared<ui::Game3DControlPanel>(ui_rect, whileLevel([this] { closePreview3D(); }));
    panel->setY(ui_rect.y);
    addChild(panel);
    // Blocks scene taps in onBackgroundTap as well as zooming and panning; closePreview3D lifts
    // both.
    touchDisabled = true;
    zoomAndPanWrapper->setDisable(true);
}

void Game::startPreviewEffect() {
    if (backdrop)
        backdrop->setVisible(false);
    // The rectangle is where the tween has left the picture, so the depth map is requested for
    // exactly that position and size.
    auto map = mapLoader->getMapTexture(
        {double(overlapX), double(overlapY), container->width(), container->height()});
    mapLoader->addDisplacement(map, container);
}

// The displacement stops first, then touch, zoom and the backdrop return to their state from
// before the preview, and only then does the result open.
void Game::closePreview3D() {
    mapLoader->stop3D();
    touchDisabled = false;
    zoomAndPanWrapper->setDisable(false);
    if (backdrop)
        backdrop->setVisible(true);
    showResult();
}

}  // namespace hidden_objects::screens
