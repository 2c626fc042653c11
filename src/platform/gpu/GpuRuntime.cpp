#include "platform/gpu/GpuRuntime.h"

#include <optional>

#include "platform/gpu/TouchProcessor.h"

#include "platform/runtime/Log.h"

namespace platform::gpu {

using runtime::FramePhase;
using runtime::Log;

namespace {
GpuRuntime*& currentRuntime() {
    static GpuRuntime* runtime = nullptr;
    return runtime;
}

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

GpuRuntime::GpuRuntime(RootFactory rootFactory, const Rectangle& viewPort, double stageWidth,
                       double stageHeight, std::unique_ptr<RenderBackend> backend,
                       const std::vector<std::string>& profiles)
    : rootFactory_(std::move(rootFactory)),
      viewPort_(viewPort),
      stage_(std::make_shared<Stage>(stageWidth, stageHeight)),
      profile_(backend ? chooseProfile(profiles, backend->richestProfile()) : GpuProfile::Baseline),
      renderer_(std::move(backend)) {
    currentRuntime() = this;
    pointerFeed_ = runtime::Input::instance().subscribe(
        [this](const runtime::PointerEvent& e) { handlePointer(e); });
    runtime::RunLoop* loop = runtime::RunLoop::current();
    if (!loop) {
        Log::debug("GpuRuntime: no run loop; the display will not run");
        return;
    }
    rootCall_ = loop->callLater(0, [this] { createRoot(); });
    clockStep_ = loop->addFrameStep(FramePhase::Clocks, [this](double ms) {
        if (started_)
            clock_.advanceTime(ms / 1000);
    });
    frameStep_ = loop->addFrameStep(FramePhase::Frame, [this](double ms) {
        if (started_)
            stage_->advanceTime(ms / 1000);
    });
    renderStep_ = loop->addFrameStep(FramePhase::Render, [this, loop](double) {
        if (started_ && renderer_.render(*stage_, viewPort_))
            loop->markFrameDrawn();
    });
}

GpuRuntime::~GpuRuntime() {
    if (currentRuntime() == this)
        currentRuntime() = nullptr;
    clock_.purge();
    stage_->removeChildren(0, -1, true);
}

GpuRuntime* GpuRuntime::current() {
    return currentRuntime();
}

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
    stage_->addChild(root_);
    dispatchEventWith(ROOT_CREATED);
}

void GpuRuntime::handlePointer(const runtime::PointerEvent& event) {
    using Kind = runtime::PointerEvent::Kind;
    if (event.kind == Kind::Cancel) {
        stage_->touchProcessor().cancelAll();
        return;
    }
    // Pointer events come in stage pixels already.
    if (event.kind == Kind::Wheel)
        stage_->handleWheel(event.wheelDelta, event.x, event.y);
    else
        stage_->handleTouch(event.id, phaseOf(event.kind), event.x, event.y);
}

void GpuRuntime::start() {
    if (started_)
        return;
    started_ = true;
    // Whatever was drawn before the pause may be gone with the context.
    stage_->setRequiresRedraw();
}

void GpuRuntime::stop() {
    started_ = false;
}

void GpuRuntime::setViewPort(const Rectangle& viewPort) {
    viewPort_ = viewPort;
    stage_->setRequiresRedraw();
}

}  // namespace platform::gpu
