#pragma once

#include <memory>

#include "platform/events/ListenerHandle.h"
#include "platform/gesture/TransformRecogniser.h"
#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/geom/Point.h"
#include "platform/gpu/geom/Rectangle.h"

namespace hidden_objects::ui::level {

/// Fits the level's scene container above the panel band and zooms and pans it: pinch and
/// drag through a transform recogniser, the mouse wheel, and programmed steps. It yields
/// the fitted picture rectangle and the panel band the level lays out with.
class ZoomAndPanWrapper {
public:
    /// The container must hold only its background "gameBG"; it is fitted at once.
    ZoomAndPanWrapper(platform::gpu::Stage& stage,
                      std::shared_ptr<platform::gpu::DisplayObjectContainer> container, int wid,
                      int hei);
    ~ZoomAndPanWrapper();
    ZoomAndPanWrapper(const ZoomAndPanWrapper&) = delete;
    ZoomAndPanWrapper& operator=(const ZoomAndPanWrapper&) = delete;

    /// While set, gestures, the wheel and programmed steps change nothing.
    void setDisable(bool disable) { _disable = disable; }
    /// One zoom step by the factor about the stage centre; 0 returns to the fitted view.
    void manualZoom(double a_zoomOffset);
    double zoom() const;
    void setZoom(double factor);
    /// One step: a zoom by relativeScale about a stage point, then a pan, clamped.
    void panAndZoom(platform::gpu::Point stageCentre, double relativeScale, double panX = 0,
                    double panY = 0);
    /// Stops listening to gestures and the wheel for good.
    void detach();

    double minScale = 1;
    double maxScale = 2;
    platform::gpu::Rectangle def_rect;
    platform::gpu::Rectangle ui_rect;
    bool outOfFitBounds = false;
    double fillRatio = 1;

private:
    void fit();
    platform::gpu::Point toParent(platform::gpu::Point stagePoint) const;
    void zoomAbout(platform::gpu::Point stagePoint, double relativeScale);
    void panBy(double panX, double panY);

    platform::gpu::Stage* stage;
    std::weak_ptr<platform::gpu::DisplayObjectContainer> container;
    int wid;
    int hei;
    int bgW = 0;
    int bgH = 0;
    int minX = 0;
    int minY = 0;
    int minW = 0;
    int minH = 0;
    platform::gpu::Point center;
    bool _disable = false;
    std::shared_ptr<platform::gesture::TransformRecogniser> transform;
    platform::events::ScopedListeners listeners_;
};

}  // namespace hidden_objects::ui::level
