/*
 * Scales the scene container to fit above a band at the bottom of the screen, then zooms and pans
 * it within limits. The constructor runs fit once, which records the smallest scale and the
 * rectangle used for clamping. Gestures, the wheel and programmed steps all go through panAndZoom,
 * which scales about a point and leaves the clamping to panBy. The container is held weakly, so
 * each step first checks that it still exists.
 */
#include "game/hidden_objects/ui/level/ZoomAndPanWrapper.h"

#include <algorithm>
#include <cmath>

#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gesture/GestureEvent.h"
#include "platform/gpu/touch/WheelEvent.h"

namespace hidden_objects::ui::level {

using platform::gesture::GestureEvent;
using platform::gpu::Point;
using utils::toInt32;

namespace {
// A height of 1000 gives a band of 175 and leaves 825 for the scene.
constexpr double kBandShare = 0.175;
// The steps multiply, so one in and one out end at 0.99 of the former scale, unless a limit steps
// in.
constexpr double kWheelIn = 1.1;
constexpr double kWheelOut = 0.9;
}  // namespace

ZoomAndPanWrapper::ZoomAndPanWrapper(platform::gpu::Stage& stage,
                                     std::shared_ptr<platform::gpu::DisplayObjectContainer> c,
                                     int wid, int hei)
    : stage(&stage), container(c), wid(wid), hei(hei) {
    center = {double(toInt32(stage.stageWidth() / 2)), double(toInt32(stage.stageHeight() / 2))};
    fit();
    transform = platform::gesture::TransformRecogniser::create(c);
    listeners_ += transform->on(GestureEvent::CHANGED, [this](const GestureEvent& e) {
        panAndZoom(e.location, e.scale, e.offsetX, e.offsetY);
    });
    listeners_ += stage.addEventListener(
        platform::gpu::WheelEvent::WHEEL, [this](platform::events::Event& e) {
            auto* wheel = dynamic_cast<platform::gpu::WheelEvent*>(&e);
            if (wheel)
                panAndZoom(wheel->stagePosition(), wheel->delta() > 0 ? kWheelIn : kWheelOut);
        });
}

ZoomAndPanWrapper::~ZoomAndPanWrapper() {
    detach();
}

// The handlers capture this, so they must be gone before the object is; the destructor calls this
// for that reason. It may follow an explicit call, since the recogniser is reset here.
void ZoomAndPanWrapper::detach() {
    listeners_.removeAll();
    if (transform) {
        transform->dispose();
        transform.reset();
    }
}

void ZoomAndPanWrapper::fit() {
    auto c = container.lock();
    if (!c)
        return;
    auto* gameBG = c->getChildByName("gameBG");
    auto bg = gameBG ? gameBG->getBounds(c.get()) : c->getBounds(c.get());
    bgW = toInt32(bg.width);
    bgH = toInt32(bg.height);
    const int band = toInt32(kBandShare * hei);
    const double available = hei - band;
    // The larger ratio makes the background cover the area, while minScale below takes the smaller
    // one so that all of the content fits. A 2000 by 1000 scene in 1000 by 825 gives a fillRatio
    // of 0.825 and a minScale of 0.5.
    if (bg.width > 0 && bg.height > 0)
        fillRatio = std::max(wid / bg.width, available / bg.height);

    auto own = c->getBounds(c.get());
    if (own.width > 0 && own.height > 0) {
        minScale = wid / own.width;
        if (own.height * minScale > available)
            minScale = available / own.height;
    }
    c->setScale(minScale);
    c->setX(toInt32(wid / 2.0 - own.width * minScale / 2));

    def_rect = c->getBounds(c->parent() ? c->parent() : c.get());
    // Without a parent the bounds above are in the container's own space and miss its position and
    // scale, so the rectangle is built by hand.
    if (!c->parent())
        def_rect = {c->x(), c->y(), own.width * minScale, own.height * minScale};
    def_rect.height = toInt32(def_rect.height);
    minX = toInt32(def_rect.x);
    minY = toInt32(def_rect.y);
    minW = toInt32(def_rect.width);
    minH = toInt32(def_rect.height);
    const int bandTop = toInt32(def_rect.y + def_rect.height);
    ui_rect = {0, double(bandTop), double(wid), double(hei - bandTop)};
}

Point ZoomAndPanWrapper::toParent(Point stagePoint) const {
    auto c = container.lock();
    if (c && c->parent())
        return c->parent()->globalToLocal(stagePoint);
    return stagePoint;
}

void ZoomAndPanWrapper::panAndZoom(Point stageCentre, double relativeScale, double panX,
                                   double panY) {
    if (_disable || container.expired())
        return;
    // Moving tx and ty along with the scale keeps the point p where it is: tx 100, p.x 300 and a
    // factor of 1.1 give (100 - 300) * 1.1 + 300 = 80.
    if (relativeScale != 1) {
        auto c = container.lock();
        const Point p = toParent(stageCentre);
        auto m = c->transformationMatrix();
        const double s = relativeScale;
        m.a *= s;
        m.b *= s;
        m.c *= s;
        m.d *= s;
        m.tx = (m.tx - p.x) * s + p.x;
        m.ty = (m.ty - p.y) * s + p.y;
        double nextScale = std::sqrt(m.a * m.a + m.b * m.b);
        // A step past the largest scale is dropped whole, its pan too.
        if (nextScale > maxScale)
            return;
        // A scale below the minimum is raised, though the position was computed for the smaller
        // one; panBy then brings it back into range. A factor of 0 relies on this.
        nextScale = std::max(nextScale, minScale);
        c->setX(m.tx);
        c->setY(m.ty);
        c->setScale(nextScale);
        outOfFitBounds = true;
    }
    panBy(panX, panY);
}

// Runs after a zoom even with no pan, because scaling alone can uncover an edge. The caller must
// have checked that the container is alive. With minX 0, minW 1000, bgW 2000 and a scale of 0.75,
// x stays between -500 and 0.
void ZoomAndPanWrapper::panBy(double panX, double panY) {
    auto c = container.lock();
    const double s = c->scaleX();
    int x = toInt32(c->x() + panX);
    int y = toInt32(c->y() + panY);
    const double w = bgW * s;
    const double h = bgH * s;
    if (x > minX)
        x = minX;
    else if (x + w < minX + minW)
        x = toInt32(minX + minW - w);
    if (y > minY)
        y = minY;
    else if (y + h < minH)
        y = toInt32(minH - h);
    c->setX(x);
    c->setY(y);
}

void ZoomAndPanWrapper::manualZoom(double a_zoomOffset) {
    panAndZoom({stage->stageWidth() / 2, stage->stageHeight() / 2}, a_zoomOffset);
}

double ZoomAndPanWrapper::zoom() const {
    auto c = container.lock();
    return c ? c->scaleX() : 0;
}

// The factor multiplies the current scale and is not a target value. It zooms about the centre
// stored at construction, while manualZoom reads the stage size on each call.
void ZoomAndPanWrapper::setZoom(double factor) {
    panAndZoom(center, factor);
}

}  // namespace hidden_objects::ui::level
