/*
 * Keeps the root of the object tree: it maps a design area onto the window, draws the tree into a
 * cached frame and turns window mouse positions into events on objects. Drawing and hit testing
 * share contentMatrix(), one forwards and the other inverted, so what is seen and what is hit
 * agree. Setters that affect the picture raise changed_, and render() draws again when it is set,
 * then clears it. Hovered, pressed and focused objects are held weakly, so the stage does not keep
 * a removed object alive. Input handlers take a strong reference before sending, because a
 * listener may remove the target.
 */
#include "platform/classic/Stage.h"

#include <algorithm>

#include "platform/classic/MouseEvents.h"
#include "platform/classic/Painter.h"
#include "platform/classic/StageEvents.h"
#include "platform/classic/TextBox.h"

namespace platform::classic {

std::shared_ptr<Stage> Stage::create(int width, int height) {
    return std::shared_ptr<Stage>(new Stage(width, height));
}

// Negative sizes become 0, and the design area starts out equal to the window.
Stage::Stage(int width, int height)
    : windowW_(std::max(0, width)),
      windowH_(std::max(0, height)),
      designW_(windowW_),
      designH_(windowH_) {}

std::optional<ScaleMode> Stage::scaleModeFromName(const std::string& name) {
    if (name == "noScale")
        return ScaleMode::NoScale;
    if (name == "exactFit")
        return ScaleMode::ExactFit;
    if (name == "noBorder")
        return ScaleMode::NoBorder;
    if (name == "showAll")
        return ScaleMode::ShowAll;
    return std::nullopt;
}

std::string Stage::nameOf(ScaleMode mode) {
    switch (mode) {
        case ScaleMode::NoScale:
            return "noScale";
        case ScaleMode::ExactFit:
            return "exactFit";
        case ScaleMode::NoBorder:
            return "noBorder";
        case ScaleMode::ShowAll:
            return "showAll";
    }
    // Reached only by a value outside the enumerators.
    return "noScale";
}

std::optional<Quality> Stage::qualityFromName(const std::string& name) {
    if (name == "low")
        return Quality::Low;
    if (name == "medium")
        return Quality::Medium;
    if (name == "high")
        return Quality::High;
    if (name == "best")
        return Quality::Best;
    return std::nullopt;
}

void Stage::setWindowSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // An unchanged size sends no event and causes no redraw.
    if (width == windowW_ && height == windowH_)
        return;
    windowW_ = width;
    windowH_ = height;
    changed_ = true;
    dispatchEventWith(stage_events::RESIZE);
}

void Stage::setAlign(StageAlign align) {
    align_ = align;
    changed_ = true;
}

void Stage::advanceTime(double ms) {
    std::vector<std::shared_ptr<Node>> listening;
    std::vector<Group*> groups{this};
    // Walks the tree breadth first, by index because the list grows inside the loop. No listener
    // runs during the walk, so the raw group pointers stay valid.
    for (size_t i = 0; i < groups.size(); ++i) {
        for (int k = 0; k < groups[i]->numChildren(); ++k) {
            auto child = groups[i]->getChildAt(k);
            if (child->hasEventListener(stage_events::ENTER_FRAME))
                listening.push_back(child);
            if (auto* g = dynamic_cast<Group*>(child.get()))
                groups.push_back(g);
        }
    }
    for (auto& n : listening)
        if (n->stage() == this)
            n->dispatchEventWith(stage_events::ENTER_FRAME, false, value::Value(ms));
}

void Stage::setDesignSize(int width, int height) {
    designW_ = std::max(0, width);
    designH_ = std::max(0, height);
    changed_ = true;
}

int Stage::stageWidth() const {
    return scaleMode_ == ScaleMode::NoScale ? windowW_ : designW_;
}
int Stage::stageHeight() const {
    return scaleMode_ == ScaleMode::NoScale ? windowH_ : designH_;
}

void Stage::setScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    changed_ = true;
}

void Stage::setQuality(Quality q) {
    quality_ = q;
    changed_ = true;
}

Matrix Stage::contentMatrix() const {
    // An empty design area has no scale to compute and would divide by zero, so it maps one to
    // one.
    if (scaleMode_ == ScaleMode::NoScale || designW_ <= 0 || designH_ <= 0)
        return {};
    // A 400 x 200 design in an 800 x 600 window gives sx = 2 and sy = 3: ExactFit uses both,
    // NoBorder takes 3 and ShowAll takes 2.
    double sx = double(windowW_) / designW_, sy = double(windowH_) / designH_;
    switch (scaleMode_) {
        case ScaleMode::ExactFit:
            return Matrix::scaling(sx, sy);
        case ScaleMode::NoBorder:
            return aligned(std::max(sx, sy));
        case ScaleMode::ShowAll:
            return aligned(std::min(sx, sy));
        case ScaleMode::NoScale:
            break;
    }
    return {};
}

Matrix Stage::aligned(double scale) const {
    if (align_ == StageAlign::TopLeft)
        return Matrix::scaling(scale, scale);
    // In the same 800 x 600 window, scale 2 gives offsets 0 and 600 - 400 = 200, leaving the free
    // band on top. Scale 3 gives (800 - 1200) / 2 = -200 and 0, cutting 200 pixels off each side.
    return {scale, 0, 0, scale, (windowW_ - designW_ * scale) / 2, windowH_ - designH_ * scale};
}

const media::PixelBuffer& Stage::render() {
    // The size is compared as well, so a frame of another size than the window is never handed
    // out.
    if (!changed_ && frame_.width == windowW_ && frame_.height == windowH_)
        return frame_;
    frame_ = media::PixelBuffer(windowW_, windowH_);
    SurfacePtr surface = surfaceFromBuffer(frame_);
    {
        // The context lives in this block alone, so it is released before the surface's pixels are
        // copied back.
        ContextPtr cr(cairo_create(surface.get()));
        Painter painter{cr.get(), quality_, false};
        painter.setMatrix(contentMatrix());
        Node::render(painter);
    }
    copySurfaceToBuffer(surface.get(), frame_);
    changed_ = false;
    return frame_;
}

Node* Stage::targetAt(double x, double y, Point& stagePoint) {
    // With scale 2 and a vertical offset of 200, window pixel (100, 300) becomes stage point (50,
    // 50).
    stagePoint = contentMatrix().inverted().apply(Point{x, y});
    bool hit = false;
    // The stage itself is the target where nothing else takes the mouse.
    Node* target = findTarget(stagePoint, hit);
    return target ? target : this;
}

void Stage::send(Node* target, const char* type, Point stagePoint) {
    if (!target)
        return;
    // The local point is measured in the target's own coordinates, and stays so for listeners
    // further up that hear the bubbling event.
    Point local = target->globalToLocal(stagePoint);
    value::Value data = value::Value::record();
    data.set("stageX", stagePoint.x);
    data.set("stageY", stagePoint.y);
    data.set("localX", local.x);
    data.set("localY", local.y);
    events::Event event(type, true, std::move(data));
    target->dispatchEvent(event);
}

void Stage::updateHover(Node* target, Point stagePoint) {
    auto previous = hovered_.lock();
    if (previous.get() == target)
        return;
    std::shared_ptr<Node> keep = target->shared_from_this();
    // Stored before the events go out, so a listener that asks for hovered() or moves the mouse
    // again sees the new object.
    hovered_ = keep;
    // An object that has left this stage gets no out event.
    if (previous && previous->root() == this)
        send(previous.get(), mouse_events::MOUSE_OUT, stagePoint);
    // The out listener may have removed the new target; the strong reference keeps it valid for
    // this check.
    if (keep->root() == this)
        send(keep.get(), mouse_events::MOUSE_OVER, stagePoint);
}

void Stage::mouseMove(double x, double y) {
    Point p;
    Node* target = targetAt(x, y, p);
    auto keep = target->shared_from_this();
    updateHover(target, p);
    if (keep->root() == this)
        send(keep.get(), mouse_events::MOUSE_MOVE, p);
}

void Stage::mouseDown(double x, double y) {
    Point p;
    Node* target = targetAt(x, y, p);
    auto keep = target->shared_from_this();
    // The hover comes first, so an object hears that the mouse is over it before it hears the
    // press, even if no move came before.
    updateHover(target, p);
    pressed_ = keep;
    // A press on anything but an input field takes the focus away, and this happens before the
    // press event is sent.
    if (auto field = std::dynamic_pointer_cast<TextBox>(keep); field && field->isInput())
        setFocus(field);
    else
        setFocus(nullptr);
    if (keep->root() == this)
        send(keep.get(), mouse_events::MOUSE_DOWN, p);
}

void Stage::mouseUp(double x, double y) {
    Point p;
    Node* target = targetAt(x, y, p);
    auto keep = target->shared_from_this();
    auto pressed = pressed_.lock();
    // Cleared before listeners run, so one press can give at most one click. A release without a
    // press leaves a null pointer, which matches no target.
    pressed_.reset();
    send(keep.get(), mouse_events::MOUSE_UP, p);
    // A click is a press and a release on the same object, still on this stage.
    if (pressed == keep && keep->root() == this)
        send(keep.get(), mouse_events::CLICK, p);
}

bool Stage::handCursor() const {
    auto h = hovered_.lock();
    // A button-mode ancestor counts too, so the parts inside a button show the hand as well.
    for (const Node* n = h.get(); n; n = n->parent())
        if (n->buttonMode())
            return true;
    return false;
}

void Stage::setFocus(const std::shared_ptr<TextBox>& field) {
    auto previous = focus_.lock();
    if (previous == field)
        return;
    // Set before the events, so listeners of both see the new focus; refocusing the same field
    // sends nothing.
    focus_ = field;
    if (previous)
        previous->dispatchEventWith("focusOut", true);
    if (field)
        field->dispatchEventWith("focusIn", true);
}

void Stage::typeText(const std::string& text) {
    // Checked at each use, as a field can stop being an input field while it has the focus.
    if (auto f = focus_.lock(); f && f->isInput())
        f->typeText(text);
}

void Stage::deleteBackward() {
    if (auto f = focus_.lock(); f && f->isInput())
        f->deleteBackward();
}

}  // namespace platform::classic
