#pragma once

#include <memory>

#include "platform/classic/Stage.h"
#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/texture/Texture.h"
#include "platform/runtime/RunLoop.h"

namespace platform::gpu::ui {

/// Shows a classic stage on the GPU tree: the classic tree is drawn into one texture, again
/// only in frames after it changed. The app adds it as the top child of the GPU stage, one
/// classic window pixel to a point. Touches land on it only where a classic object takes
/// the mouse; they then go to the classic stage's mouse routing and not to the GPU objects
/// below. Elsewhere touches pass through to the GPU tree. Typing goes to the classic
/// stage's focused input field.
class ClassicLayer : public DisplayObject {
public:
    explicit ClassicLayer(std::shared_ptr<classic::Stage> stage);
    ~ClassicLayer() override;

    std::string className() const override { return "platform.gpu.ui.ClassicLayer"; }

    const std::shared_ptr<classic::Stage>& classicStage() const { return stage_; }
    /// The last picture of the classic stage; null before the first draw.
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local, bool forTouch) override;
    void render(Batcher& painter) override;
    void dispose() override;

private:
    void onTouch(events::Event& event);
    bool classicObjectAt(Point local) const;

    std::shared_ptr<classic::Stage> stage_;
    std::shared_ptr<Texture> texture_;
    runtime::LoopHandle typing_;
};

}  // namespace platform::gpu::ui
