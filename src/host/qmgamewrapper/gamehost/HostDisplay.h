#pragma once

#include <memory>

#include "platform/classic/Stage.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/ui/ClassicLayer.h"
#include "platform/runtime/RunLoop.h"

namespace qmgamewrapper::gamehost {

/// Shows the host's classic stage: on a GPU display of the host's own while no game shows
/// one, and as the window layer of the game's GPU display while the game runs, so that host
/// panels lie above the game over the whole window, whatever part of it the game takes, and
/// still draw while the paused game has stopped its display. Touches pass through to the
/// game wherever no host object takes them.
class HostDisplay {
public:
    HostDisplay(int width, int height, uint32_t backgroundColour);
    ~HostDisplay();
    HostDisplay(const HostDisplay&) = delete;
    HostDisplay& operator=(const HostDisplay&) = delete;

    const std::shared_ptr<platform::classic::Stage>& stage() const { return stage_; }
    /// Moves the host's stage on top of the game's display and ends the host's own.
    void showOn(platform::gpu::GpuRuntime& gameDisplay);
    /// Takes the host's stage off the game's display (before it goes) and shows it alone.
    void showAlone();
    /// A point of the game's stage in the host's stage (the window): the game may show in
    /// part of the window. The same point while no game shows.
    platform::classic::Point gameToHost(platform::classic::Point game) const;
    /// The host's own display; null while the stage is on the game's.
    platform::gpu::GpuRuntime* ownDisplay() const { return own_.get(); }

private:
    void makeOwnDisplay();

    std::shared_ptr<platform::classic::Stage> stage_;
    std::shared_ptr<platform::gpu::ui::ClassicLayer> layer_;
    std::unique_ptr<platform::gpu::GpuRuntime> own_;
    platform::gpu::GpuRuntime* shownOn_ = nullptr;
    platform::runtime::LoopHandle pausedRedraw_;
    uint32_t background_;
};

}  // namespace qmgamewrapper::gamehost
