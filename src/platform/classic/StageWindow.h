#pragma once

#include <memory>
#include <string>

#include "platform/classic/Stage.h"
#include "platform/runtime/RunLoop.h"
#include "platform/runtime/UtilityWindow.h"

namespace platform::classic {

/// A utility window with a classic stage of its own (the desktop console): the stage does
/// not scale, sits at the top left, plays its frames with the loop and is drawn into the
/// window when it changed; the window's mouse drives the stage's.
class StageWindow {
public:
    /// Opens one on the current run loop; nothing, with a log line, where no utility window
    /// can open (a headless run).
    static std::unique_ptr<StageWindow> open(const std::string& title, int width, int height);

    const std::shared_ptr<Stage>& stage() const { return stage_; }
    runtime::UtilityWindow& window() { return *window_; }

private:
    StageWindow(std::unique_ptr<runtime::UtilityWindow> window, runtime::RunLoop& loop);
    void onPointer(const runtime::PointerEvent& e);

    std::unique_ptr<runtime::UtilityWindow> window_;
    std::shared_ptr<Stage> stage_;
    runtime::LoopHandle mouse_;
    runtime::LoopHandle frames_;
};

}  // namespace platform::classic
