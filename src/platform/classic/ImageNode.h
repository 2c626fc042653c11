#pragma once

#include <memory>

#include "platform/classic/Canvas.h"
#include "platform/classic/Node.h"

namespace platform::classic {

/// Shows a canvas; smoothing filters it when it is scaled or turned (so does drawing it
/// into a canvas with smoothing asked).
class ImageNode : public Node {
public:
    explicit ImageNode(std::shared_ptr<const Canvas> canvas = nullptr, bool smoothing = false)
        : canvas_(std::move(canvas)), smoothing_(smoothing) {}
    std::string className() const override { return "platform::classic::ImageNode"; }

    const std::shared_ptr<const Canvas>& canvas() const { return canvas_; }
    void setCanvas(std::shared_ptr<const Canvas> c);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s);

    Rect contentBounds() const override;

protected:
    void paintContent(Painter& painter) const override;

private:
    std::shared_ptr<const Canvas> canvas_;
    bool smoothing_;
};

}  // namespace platform::classic
