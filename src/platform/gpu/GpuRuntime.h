#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/classic/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/gpu/anim/AnimationClock.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/geom/Rectangle.h"
#include "platform/gpu/render/RenderBackend.h"
#include "platform/gpu/render/Renderer.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/RunLoop.h"

namespace platform::gpu {

namespace ui {
class ClassicLayer;
}

/// The GPU display: a stage, its root object, the animation clock and the renderer, driven
/// by the run loop. It makes the root on the loop's next turn and then dispatches
/// "rootCreated". It starts stopped; while stopped (the app paused) neither the clock, the
/// per-frame event nor rendering run. The process's pointer queue feeds its stage's touches
/// and wheel.
///
/// It also shows the runtime's native display list, a classic stage of the display's size:
/// above the GPU display once that runs, and alone on the native stage colour before it has
/// ever started (the start-up pictures while the GPU display gets ready).
class GpuRuntime : public events::EventDispatcher {
public:
    static constexpr const char* ROOT_CREATED = "rootCreated";

    using RootFactory = std::function<std::shared_ptr<DisplayObject>()>;

    /// viewPort in framebuffer pixels as the backend takes it; the stage size in points. Registers
    /// its frame steps on the current run loop. profiles names the GPU profiles to try, richest
    /// first; the first the backend offers is taken, the plainest when none is (or none named).
    GpuRuntime(RootFactory rootFactory, const Rectangle& viewPort, double stageWidth,
               double stageHeight, std::unique_ptr<RenderBackend> backend,
               const std::vector<std::string>& profiles = {});
    ~GpuRuntime() override;

    /// The most recently made runtime that still exists, or null.
    static GpuRuntime* current();

    /// Starts or resumes rendering and the animation clock.
    void start();
    /// Stops them (pause); touches still reach the tree.
    void stop();
    /// While stopped, still draws the frames in which something changed (the clock and the
    /// per-frame event stay stopped): for a host whose panels lie on this display over a
    /// paused game. Off by default.
    void setDrawsWhileStopped(bool draws) { drawsWhileStopped_ = draws; }
    bool isStarted() const { return started_; }

    Stage& stage() { return *stage_; }
    /// The root object once made, else null.
    DisplayObject* root() const { return root_.get(); }
    AnimationClock& clock() { return clock_; }
    /// The GPU profile taken from the list.
    GpuProfile profile() const { return profile_; }
    Renderer& renderer() { return renderer_; }

    const Rectangle& viewPort() const { return viewPort_; }
    void setViewPort(const Rectangle& viewPort);
    /// Draws the next frame even if nothing changed (after the context was cleared).
    void forceRedraw() { stage_->setRequiresRedraw(); }

    /// Shows an object over the whole window, windowWidth x windowHeight pixels from its
    /// top-left, above the stage and outside its view port: panels of a host over a display
    /// that fills only part of the window. Touches reach it first wherever it takes them; a
    /// touch keeps going where it began. Null takes it away.
    void setWindowLayer(std::shared_ptr<DisplayObject> layer, double windowWidth,
                        double windowHeight);
    /// A point of the window (pixels from its top-left) in stage coordinates, and back.
    Point windowToStage(Point window) const;
    Point stageToWindow(Point stage) const;

    /// The native display list, drawn one classic pixel to a stage point.
    classic::Stage& nativeStage() { return *nativeStage_; }
    /// The colour shown where nothing is drawn before the GPU display has started, 0xRRGGBB.
    uint32_t nativeStageColor() const;
    void setNativeStageColor(uint32_t rgb);

private:
    void createRoot();
    void handlePointer(const runtime::PointerEvent& event);
    /// Whether the window layer takes this pointer event.
    bool onWindowLayer(const runtime::PointerEvent& event);
    /// Draws the frame when something changed; returns whether it drew.
    bool renderFrame(bool dry);
    static GpuProfile chooseProfile(const std::vector<std::string>& profiles, GpuProfile richest);

    RootFactory rootFactory_;
    Rectangle viewPort_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<DisplayObject> root_;
    // The window layer's own stage, one pixel to a point, and the touches that began on it.
    std::shared_ptr<Stage> windowStage_;
    std::set<int> windowTouches_;
    AnimationClock clock_;
    // Before the renderer: it is chosen from the backend before the renderer takes it.
    GpuProfile profile_;
    Renderer renderer_;
    bool started_ = false;
    bool everStarted_ = false;
    bool drawsWhileStopped_ = false;
    bool nativeColorSet_ = false;
    std::shared_ptr<classic::Stage> nativeStage_;
    /// The pointer's hand cursor came from a GPU object that asked for it.
    bool handFromGpu_ = false;
    // The native stage on the GPU tree, and the stage it is drawn on while it shows alone.
    std::shared_ptr<ui::ClassicLayer> nativeLayer_;
    std::shared_ptr<Stage> nativeFrame_;
    runtime::LoopHandle rootCall_;
    runtime::LoopHandle clockStep_;
    runtime::LoopHandle frameStep_;
    runtime::LoopHandle renderStep_;
    runtime::LoopHandle pointerFeed_;
};

}  // namespace platform::gpu
