#include "platform/gpu/ui/ClassicLayer.h"

#include "platform/gpu/anim/EnterFrameEvent.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/geom/TurnedSpace.h"
#include "platform/gpu/render/Batcher.h"
#include "platform/gpu/touch/TouchEvent.h"
#include "platform/gpu/touch/TouchProcessor.h"
#include "platform/runtime/TextInput.h"
#include "platform/runtime/Window.h"

namespace platform::gpu::ui {

ClassicLayer::ClassicLayer(std::shared_ptr<classic::Stage> stage) : stage_(std::move(stage)) {
    // Listeners live in this object's own table, so they end with it.
    addEventListener(TouchEvent::TOUCH, [this](events::Event& e) { onTouch(e); });
    typing_ = runtime::TextInput::instance().subscribe([this](const auto& typed) {
        if (!stage_)
            return;
        if (typed.backspace)
            stage_->deleteBackward();
        else
            stage_->typeText(typed.text);
    });
    // The GPU stage redraws only when told; a change of the classic tree tells it.
    addEventListener(ENTER_FRAME, [this](events::Event& e) {
        if (!stage_)
            return;
        if (auto* frame = dynamic_cast<EnterFrameEvent*>(&e))
            stage_->advanceTime(frame->passedTime * 1000);
        if (stage_->changed())
            markDirty(Vertices);
    });
}

ClassicLayer::~ClassicLayer() {
    if (texture_)
        texture_->dispose();
}

Rectangle ClassicLayer::getBounds(const DisplayObject* targetSpace) const {
    Rectangle local{0, 0, stage_ ? double(stage_->windowWidth()) : 0,
                    stage_ ? double(stage_->windowHeight()) : 0};
    return turned_space::bounds(*this, local, targetSpace);
}

bool ClassicLayer::classicObjectAt(Point local) const {
    if (!stage_)
        return false;
    classic::Point at = stage_->contentMatrix().inverted().apply(classic::Point{local.x, local.y});
    bool drawn = false;
    return stage_->findTarget(at, drawn) != nullptr;
}

DisplayObject* ClassicLayer::hitTest(Point local, bool forTouch) {
    if (forTouch && (!visible() || !touchable()))
        return nullptr;
    return classicObjectAt(local) ? this : nullptr;
}

void ClassicLayer::onTouch(events::Event& event) {
    auto* touchEvent = dynamic_cast<TouchEvent*>(&event);
    if (!touchEvent || !stage_)
        return;
    for (const Touch& t : touchEvent->touches()) {
        // A hovering pointer that left for the GPU tree still moves the classic mouse, so
        // the classic object it left hears of it.
        bool mine = t.isTouching(*this) || t.phase == TouchPhase::Hover;
        if (!mine)
            continue;
        Point p = t.getLocation(*this);
        switch (t.phase) {
            case TouchPhase::Began:
                stage_->mouseDown(p.x, p.y);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Hover:
                stage_->mouseMove(p.x, p.y);
                break;
            case TouchPhase::Ended:
                stage_->mouseUp(p.x, p.y);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
    if (auto* window = runtime::Window::current()) {
        auto* gpuStage = stage();
        window->setHandCursor(stage_->handCursor() ||
                              (gpuStage && gpuStage->touchProcessor().overHandCursor()));
    }
}

void ClassicLayer::render(Batcher& painter) {
    if (!stage_)
        return;
    // A dry frame leaves the classic stage changed, to be drawn by the next real frame.
    if (!painter.dry() && (!texture_ || stage_->changed())) {
        const media::PixelBuffer& frame = stage_->render();
        // The same texture takes the rows that changed; a new size needs a new one.
        if (!texture_ || !texture_->source()->updatePixels(frame)) {
            if (texture_)
                texture_->dispose();
            texture_.reset();
            if (frame.width > 0 && frame.height > 0)
                texture_ = Texture::fromPixelBuffer(frame);
        }
    }
    if (!texture_)
        return;
    double w = texture_->width(), h = texture_->height();
    QuadVertices q;
    q.position = {Point{0, 0}, {w, 0}, {0, h}, {w, h}};
    const Matrix& m = texture_->uvToSource();
    q.uv = {m.transform({0, 0}), m.transform({1, 0}), m.transform({0, 1}), m.transform({1, 1})};
    painter.batchQuad(q, texture_->source().get(), Smoothing::Bilinear);
}

void ClassicLayer::dispose() {
    if (texture_)
        texture_->dispose();
    texture_.reset();
    DisplayObject::dispose();
}

}  // namespace platform::gpu::ui
