/*
 * Runs a GPU display on the run loop: it creates the root object, advances the clock and the
 * stages, renders, and routes pointer input. Up to three layers take part: the classic native
 * stage, the main stage, and an optional window layer with a stage of its own. The constructor
 * registers a step for each frame phase, and started_ decides inside them whether time passes and
 * what is drawn. Pointer events go to the window layer first where it claims them, otherwise they
 * are converted to stage points.
 */
#include "platform/gpu/GpuRuntime.h"

#include <optional>
#include <utility>

#include "platform/gpu/touch/TouchProcessor.h"
#include "platform/gpu/ui/ClassicLayer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Window.h"

namespace platform::gpu {

using runtime::FramePhase;
using runtime::Log;

namespace {
GpuRuntime*& currentRuntime() {
    static GpuRuntime* runtime = nullptr;
    return runtime;
}

// Cancel and Wheel never get this far, as handlePointer deals with them first.
TouchPhase phaseOf(runtime::PointerEvent::Kind kind) {
    using Kind = runtime::PointerEvent::Kind;
    switch (kind) {
        case Kind::Down:
            return TouchPhase::Began;
        case Kind::Up:
            return TouchPhase::Ended;
        case Kind::Hover:
            return TouchPhase::Hover;
        default:
            return TouchPhase::Moved;
    }
}
}  // namespace

// The backend's profile is read before renderer_ takes the backend over. Members are initialised
// in the order of their declaration, so profile_ has to be declared before renderer_.
GpuRuntime::GpuRuntime(RootFactory rootFactory, const Rectangle& viewPort, double stageWidth,
                       double stageHeight, std::unique_ptr<RenderBackend> backend,
                       const std::vector<std::string>& profiles)
    : rootFactory_(std::move(rootFactory)),
      viewPort_(viewPort),
      stage_(std::make_shared<Stage>(stageWidth, stageHeight)),
      profile_(backend ? chooseProfile(profiles, backend->richestProfile()) : GpuProfile::Baseline),
      renderer_(std::move(backend)),
      nativeStage_(classic::Stage::create(int(stageWidth), int(stageHeight))),
      nativeLayer_(std::make_shared<ui::ClassicLayer>(nativeStage_)),
      nativeFrame_(std::make_shared<Stage>(stageWidth, stageHeight)) {
    // This separate stage lets the native layer be drawn alone until the first start.
    nativeFrame_->addChild(nativeLayer_);
    currentRuntime() = this;
    pointerFeed_ = runtime::Input::instance().subscribe(
        [this](const runtime::PointerEvent& e) { handlePointer(e); });
    runtime::RunLoop* loop = runtime::RunLoop::current();
    // Without a loop the pointer subscription stays, but no root is created and no frame runs.
    if (!loop) {
        Log::debug("GpuRuntime: no run loop; the display will not run");
        return;
    }
    // Deferring the call lets the constructor return first, so its caller can add a listener for
    // ROOT_CREATED and the factory meets a complete runtime.
    rootCall_ = loop->callLater(0, [this] { createRoot(); });
    // The loop counts milliseconds and the clock seconds, so 16 ms advances it by 0.016. Nothing
    // is saved up during a pause, so the time spent stopped is skipped.
    clockStep_ = loop->addFrameStep(FramePhase::Clocks, [this](double ms) {
        if (started_)
            clock_.advanceTime(ms / 1000);
    });
    frameStep_ = loop->addFrameStep(FramePhase::Frame, [this](double ms) {
        if (!started_)
            return;
        stage_->advanceTime(ms / 1000);
        if (windowStage_)
            windowStage_->advanceTime(ms / 1000);
    });
    renderStep_ = loop->addFrameStep(FramePhase::Render, [this, loop](double) {
        const bool pixels = loop->drawsPixels();
        // Someone wants the picture now, so the stage must be drawn even if nothing on it changed.
        if (loop->drawingNow())
            stage_->setRequiresRedraw();
        // A dry frame puts nothing on screen, so there is nothing to present.
        if (renderFrame(!pixels) && pixels)
            loop->markFrameDrawn();
    });
}

// Returns what the renderer reports, or false when the frame is skipped; the render step marks the
// frame as drawn from this.
bool GpuRuntime::renderFrame(bool dry) {
    const int w = int(stage_->stageWidth()), h = int(stage_->stageHeight());
    // The native stage follows the main stage's size in whole units, so the two layers keep
    // covering the same area.
    if (nativeStage_->windowWidth() != w || nativeStage_->windowHeight() != h) {
        nativeStage_->setWindowSize(w, h);
        nativeFrame_->setStageSize(w, h);
    }
    // Reading the flag also clears it, so one colour change asks for one redraw.
    const bool colorSet = std::exchange(nativeColorSet_, false);
    const bool nativeChanged = nativeStage_->changed() || colorSet;
    // A reader of pixels between dry frames gets the picture of now, paused or not.
    const bool drawingNow = runtime::RunLoop::current()->drawingNow();
    // While stopped, the full picture is drawn only after an earlier start, and then only if
    // drawsWhileStopped_ is set or a drawing is wanted now.
    if (!started_ && !(everStarted_ && (drawsWhileStopped_ || drawingNow))) {
        // A paused display keeps its last picture; only the start-up shows the native alone.
        return !everStarted_ && (nativeChanged || drawingNow) &&
               renderer_.render(*nativeFrame_, viewPort_, true, nullptr, dry);
    }
    if (nativeChanged)
        stage_->setRequiresRedraw();
    // A native stage just emptied is drawn once more, which takes its change; after that an
    // empty one is left out.
    const bool withNative = nativeChanged || nativeStage_->numChildren() > 0;
    DisplayObject* native = withNative ? nativeLayer_.get() : nullptr;
    if (!windowStage_)
        return renderer_.render(*stage_, viewPort_, false, native, dry);
    // The window layer is drawn over its own stage's size instead of the view port, so it is not
    // bound to the main display's area.
    const Rectangle window{0, 0, windowStage_->stageWidth(), windowStage_->stageHeight()};
    return renderer_.render(*stage_, viewPort_, false, native, *windowStage_, window, dry);
}

uint32_t GpuRuntime::nativeStageColor() const {
    return nativeFrame_->color();
}

void GpuRuntime::setNativeStageColor(uint32_t rgb) {
    nativeFrame_->setColor(rgb);
    nativeColorSet_ = true;
}

GpuRuntime::~GpuRuntime() {
    // A runtime created later may have taken this place, and its pointer must survive the end of
    // an older one.
    if (currentRuntime() == this)
        currentRuntime() = nullptr;
    clock_.purge();
    stage_->removeChildren(0, -1, true);
}

GpuRuntime* GpuRuntime::current() {
    return currentRuntime();
}

// The first listed profile the device can offer wins, so the list is in order of preference, not
// of power. The comparison relies on GpuProfile running from poorest to richest. An empty list
// gives Baseline without a message.
GpuProfile GpuRuntime::chooseProfile(const std::vector<std::string>& profiles, GpuProfile richest) {
    for (const std::string& name : profiles) {
        std::optional<GpuProfile> p = gpuProfileFromName(name);
        if (!p)
            Log::debug("GpuRuntime: unknown GPU profile \"" + name + "\", trying the next");
        else if (*p <= richest)
            return *p;
        else
            Log::debug("GpuRuntime: the device does not offer GPU profile " + name +
                       ", trying the next");
    }
    if (!profiles.empty())
        Log::debug(
            "GpuRuntime: error: none of the listed GPU profiles is offered; running with "
            "baseline");
    return GpuProfile::Baseline;
}

void GpuRuntime::createRoot() {
    root_ = rootFactory_ ? rootFactory_() : nullptr;
    if (!root_) {
        Log::debug("GpuRuntime: the root factory made no object");
        return;
    }
    // The root joins the stage before the event goes out, so listeners find it in place. If the
    // factory is empty or returns null, no event is sent.
    stage_->addChild(root_);
    dispatchEventWith(ROOT_CREATED);
}

void GpuRuntime::handlePointer(const runtime::PointerEvent& event) {
    using Kind = runtime::PointerEvent::Kind;
    if (event.kind == Kind::Cancel) {
        stage_->touchProcessor().cancelAll();
        if (windowStage_)
            windowStage_->touchProcessor().cancelAll();
        // Forgetting the ids keeps a later touch that reuses one from being taken for the layer's.
        windowTouches_.clear();
        return;
    }
    // Wheel events skip the window layer and go to the main stage even when the pointer is over
    // it.
    if (windowStage_ && event.kind != Kind::Wheel && onWindowLayer(event)) {
        windowStage_->handleTouch(event.id, phaseOf(event.kind), event.x, event.y);
        return;
    }
    // Pointer events come in window pixels.
    Point at = windowToStage({event.x, event.y});
    if (event.kind == Kind::Wheel) {
        stage_->handleWheel(event.wheelDelta, at.x, at.y);
        return;
    }
    stage_->handleTouch(event.id, phaseOf(event.kind), at.x, at.y);
    // The classic layer sets the cursor for its own objects while it takes the event; the
    // hand a GPU object asked for goes when the pointer leaves it.
    auto* window = runtime::Window::current();
    if (!window)
        return;
    const bool hand = stage_->touchProcessor().overHandCursor();
    // The cursor is touched only while the GPU side wants the hand or has just stopped wanting it.
    // Setting false on each event would wipe out the classic layer's cursor.
    if (hand || handFromGpu_)
        window->setHandCursor(hand);
    handFromGpu_ = hand;
}

// A touch belongs to the layer its Down landed on, so a finger that slides off the window layer
// still sends its moves there, and one that began outside never enters it. Hitting the bare stage
// does not count as a hit.
bool GpuRuntime::onWindowLayer(const runtime::PointerEvent& event) {
    using Kind = runtime::PointerEvent::Kind;
    if (event.kind == Kind::Down) {
        DisplayObject* hit = windowStage_->hitTest({event.x, event.y}, true);
        if (!hit || hit == windowStage_.get())
            return false;
        windowTouches_.insert(event.id);
        return true;
    }
    // Ownership is read before Up erases the id, so the layer still receives the release itself.
    const bool began = windowTouches_.contains(event.id);
    if (event.kind == Kind::Up)
        windowTouches_.erase(event.id);
    // Hovering has no Down to go by, so it is tested afresh each time.
    if (event.kind == Kind::Hover) {
        DisplayObject* hit = windowStage_->hitTest({event.x, event.y}, true);
        return hit && hit != windowStage_.get();
    }
    return began;
}

void GpuRuntime::setWindowLayer(std::shared_ptr<DisplayObject> layer, double windowWidth,
                                double windowHeight) {
    // The old layer is detached first, so the same object can be passed in again and placed on the
    // new stage. Touches held by the old layer are forgotten, and their later moves go to the main
    // stage.
    if (windowStage_)
        windowStage_->removeChildren(0, -1, false);
    windowTouches_.clear();
    if (!layer) {
        windowStage_.reset();
        stage_->setRequiresRedraw();
        return;
    }
    windowStage_ = std::make_shared<Stage>(windowWidth, windowHeight);
    windowStage_->addChild(std::move(layer));
}

// The view port's rows count from the window's bottom, GL's way; a display placed in part of
// the window fills its height, so only the columns move a point.
Point GpuRuntime::windowToStage(Point window) const {
    // For a view port at x 100 and 800 wide, showing a 400 wide stage, window x 500 becomes (500 -
    // 100) * 0.5 = 200. An empty view port uses a factor of 1 to avoid dividing by zero.
    double sx = viewPort_.width > 0 ? stage_->stageWidth() / viewPort_.width : 1;
    double sy = viewPort_.height > 0 ? stage_->stageHeight() / viewPort_.height : 1;
    return {(window.x - viewPort_.x) * sx, window.y * sy};
}

Point GpuRuntime::stageToWindow(Point stage) const {
    // The reverse of windowToStage: stage x 200 in the same setup returns to 100 + 200 * 2 = 500.
    double sx = stage_->stageWidth() > 0 ? viewPort_.width / stage_->stageWidth() : 1;
    double sy = stage_->stageHeight() > 0 ? viewPort_.height / stage_->stageHeight() : 1;
    return {viewPort_.x + stage.x * sx, stage.y * sy};
}

void GpuRuntime::start() {
    // A repeated start must not force another redraw.
    if (started_)
        return;
    started_ = true;
    everStarted_ = true;
    // Whatever was drawn before the pause may be gone with the context.
    stage_->setRequiresRedraw();
}

void GpuRuntime::stop() {
    // The frame steps stay registered and only check this flag; pointer events are still delivered
    // while stopped.
    started_ = false;
}

void GpuRuntime::setViewPort(const Rectangle& viewPort) {
    // The stage keeps its size, so a new view port changes the scale of the picture, not the
    // layout.
    viewPort_ = viewPort;
    stage_->setRequiresRedraw();
}

}  // namespace platform::gpu
