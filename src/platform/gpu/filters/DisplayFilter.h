#pragma once

#include <memory>
#include <optional>

#include "platform/gpu/geom/Matrix.h"

namespace platform::gpu {

class Texture;

/// A filter on what an object and its children draw; an object holds at most one. A filter
/// that draws its object through a canvas keeps the canvas here.
class DisplayFilter {
public:
    virtual ~DisplayFilter();
    /// The object or something below it changed; what the canvas keeps is stale.
    virtual void contentChanged() { drawnWith_.reset(); }

    /// The texture the object is drawn into, kept between frames; remade when the size
    /// changes.
    const std::shared_ptr<Texture>& canvas(double width, double height, double scale);

    /// With caching on, the canvas keeps the object's drawing, shown again without drawing
    /// the object while nothing in it changes and it lies the same way on the stage. Off by
    /// default: drawing the tree does not see (into a render texture the object shows, say)
    /// would go stale.
    bool cachesOutput() const { return cachesOutput_; }
    void setCachesOutput(bool on);
    /// Whether the canvas holds the object as drawn with this matrix (the batcher asks).
    bool canvasHolds(const Matrix& drawnWith) const;
    /// The object was just drawn into the canvas with this matrix.
    void canvasDrawn(const Matrix& drawnWith);

private:
    std::shared_ptr<Texture> canvas_;
    bool cachesOutput_ = false;
    // Set while the canvas holds a drawing that is still current.
    std::optional<Matrix> drawnWith_;
};

}  // namespace platform::gpu
