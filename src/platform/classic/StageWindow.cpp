/*
 * Joins a utility window to a stage: pointer events go into the stage, and finished frames go out
 * to the window. On each render step the stage advances its time first and is presented only if
 * something changed.
 */
#include "platform/classic/StageWindow.h"

#include "platform/runtime/Log.h"

namespace platform::classic {

std::unique_ptr<StageWindow> StageWindow::open(const std::string& title, int width, int height) {
    auto* loop = runtime::RunLoop::current();
    if (!loop) {
        runtime::Log::debug("StageWindow: no run loop for " + title);
        return nullptr;
    }
    auto window = runtime::UtilityWindow::open(title, width, height);
    if (!window)
        return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<StageWindow>(new StageWindow(std::move(window), *loop));
}

StageWindow::StageWindow(std::unique_ptr<runtime::UtilityWindow> window, runtime::RunLoop& loop)
    : window_(std::move(window)), stage_(Stage::create(window_->width(), window_->height())) {
    stage_->setScaleMode(ScaleMode::NoScale);
    stage_->setAlign(StageAlign::TopLeft);
    mouse_ = window_->subscribe([this](const runtime::PointerEvent& e) { onPointer(e); });
    // Both handles are members, so neither step outlives this window.
    frames_ = loop.addFrameStep(runtime::FramePhase::Render, [this](double ms) {
        // Time goes first, so changes made by frame listeners show in this same frame.
        stage_->advanceTime(ms);
        if (stage_->changed())
            window_->present(stage_->render());
    });
}

void StageWindow::onPointer(const runtime::PointerEvent& e) {
    using K = runtime::PointerEvent::Kind;
    switch (e.kind) {
        case K::Down:
            stage_->mouseDown(e.x, e.y);
            break;
        case K::Up:
            stage_->mouseUp(e.x, e.y);
            break;
        case K::Move:
        // Moves with or without a button held are the same to the stage.
        case K::Hover:
            stage_->mouseMove(e.x, e.y);
            break;
        case K::Wheel:
        case K::Cancel:
            break;
    }
}

}  // namespace platform::classic
