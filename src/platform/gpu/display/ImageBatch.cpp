/*
 * Copies quads into a flat list with position and alpha already worked in, then replays that list
 * when drawing. Nothing refers back to the objects that were added; only their texture sources are
 * shared.
 */
#include "platform/gpu/display/ImageBatch.h"

#include "platform/gpu/display/Image.h"
#include "platform/gpu/render/Batcher.h"

namespace platform::gpu {

void ImageBatch::addQuad(const Quad& quad, const Matrix* transform) {
    std::vector<QuadVertices> quads;
    quad.collectQuads(quads);
    const Matrix& m = transform ? *transform : quad.transformationMatrix();
    std::shared_ptr<const TextureSource> source;
    // A plain quad keeps a null source, which render passes on as it is.
    if (auto* image = dynamic_cast<const Image*>(&quad); image && image->texture())
        source = image->texture()->source();
    for (auto& q : quads) {
        for (auto& p : q.position)
            p = m.transform(p);
        // The quad's own alpha is folded into its corners, as the quad itself is not drawn here:
        // 0.5 on a corner of 0.5 stores 0.25.
        for (auto& a : q.alpha)
            a *= quad.alpha();
        entries_.push_back({q, source, quad.quadSmoothing()});
    }
    markDirty(Vertices);
}

void ImageBatch::reset() {
    entries_.clear();
    markDirty(Vertices);
}

Rectangle ImageBatch::getBounds(const DisplayObject* targetSpace) const {
    if (entries_.empty()) {
        Point p = getTransformationMatrix(targetSpace).transform({0, 0});
        return {p.x, p.y, 0, 0};
    }
    Matrix m = getTransformationMatrix(targetSpace);
    Rectangle r;
    for (size_t i = 0; i < entries_.size(); ++i) {
        for (size_t k = 0; k < 4; ++k) {
            Point p = m.transform(entries_[i].quad.position[k]);
            Rectangle pr{p.x, p.y, 0, 0};
            // The first corner starts the union, so the origin does not slip into the bounds.
            r = i == 0 && k == 0 ? pr : r.united(pr);
        }
    }
    return r;
}

void ImageBatch::render(Batcher& batcher) {
    for (const auto& e : entries_) {
        // Holding the source does not stop it being disposed elsewhere; such an entry stays listed
        // but is passed over.
        if (e.source && e.source->disposed())
            continue;
        batcher.batchQuad(e.quad, e.source.get(), e.smoothing);
    }
}

}  // namespace platform::gpu
