#include "platform/gpu/display/MaskShape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/texture/TextureSource.h"

namespace platform::gpu {

namespace {

// The renderer's mask shader drops fragments below half opacity.
constexpr uint32_t kOpaqueEnough = 128;

/// Whether a point falls on one quad (corners top-left, top-right, bottom-left, bottom-right
/// of an upright rectangle) where its texture, if any, keeps it.
bool quadCovers(const QuadVertices& q, const TextureSource* source, Point p) {
    const Point &p0 = q.position[0], &p1 = q.position[1], &p2 = q.position[2];
    double w = p1.x - p0.x, h = p2.y - p0.y;
    if (w == 0 || h == 0)
        return false;
    double fx = (p.x - p0.x) / w, fy = (p.y - p0.y) / h;
    // Half-open, as rectangles contain their points.
    if (!(fx >= 0 && fx < 1 && fy >= 0 && fy < 1))
        return false;
    // Without pixels in memory (plain colour, a render target) the quad's area counts.
    if (!source || source->pixels().empty())
        return true;
    const auto& pixels = source->pixels();
    double u = q.uv[0].x + fx * (q.uv[1].x - q.uv[0].x) + fy * (q.uv[2].x - q.uv[0].x);
    double v = q.uv[0].y + fx * (q.uv[1].y - q.uv[0].y) + fy * (q.uv[2].y - q.uv[0].y);
    int x = std::clamp(static_cast<int>(std::floor(u * pixels.width)), 0, pixels.width - 1);
    int y = std::clamp(static_cast<int>(std::floor(v * pixels.height)), 0, pixels.height - 1);
    return (pixels.getPixel32(x, y) >> 24) >= kOpaqueEnough;
}

}  // namespace

bool maskCovers(const DisplayObject& mask, Point local) {
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&mask)) {
        for (const auto& child : container->children()) {
            if (!child->hasVisibleArea())
                continue;
            if (maskCovers(*child, child->transformationMatrix().inverted().transform(local)))
                return true;
        }
        return false;
    }
    auto* quad = dynamic_cast<const Quad*>(&mask);
    if (!quad) {
        Rectangle box = mask.getBounds(&mask);
        return box.contains(local.x, local.y);
    }
    std::vector<QuadVertices> quads;
    quad->collectQuads(quads);
    const TextureSource* source = quad->quadSource();
    return std::any_of(quads.begin(), quads.end(),
                       [&](const QuadVertices& q) { return quadCovers(q, source, local); });
}

}  // namespace platform::gpu
