#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/geom/Point.h"

namespace platform::gpu {

/// Plain-coloured faces over free vertices, each vertex with its own colour and alpha that
/// blend across the faces it joins. A face is a four-vertex strip (corners in the order of a
/// quad: first, second, third, fourth, the second and third shared by its two triangles) or
/// a triangle; both go to the renderer as quads, in the batches quads share.
class Mesh : public DisplayObject {
public:
    struct Vertex {
        Point position;
        uint32_t color = 0xffffff;
        double alpha = 1;
    };

    std::string className() const override { return "platform.gpu.Mesh"; }

    /// Adds a vertex and gives its index; the colour is 0xRRGGBB, alpha held in 0..1.
    int addVertex(double x, double y, uint32_t color = 0xffffff, double alpha = 1);
    /// Adds a four-vertex face; false, and nothing added, when an index names no vertex.
    bool addQuad(int a, int b, int c, int d);
    bool addTriangle(int a, int b, int c);
    int numVertices() const { return static_cast<int>(vertices_.size()); }
    int numFaces() const { return static_cast<int>(faces_.size()); }
    const Vertex& vertex(int index) const { return vertices_.at(index); }
    /// Vertices outside the list are ignored.
    void setVertexPosition(int index, double x, double y);
    void setVertexColor(int index, uint32_t color);
    void setVertexAlpha(int index, double alpha);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    /// Hits fall on the faces only, not on the box around them.
    DisplayObject* hitTest(Point local, bool forTouch) override;
    void render(Batcher& batcher) override;

private:
    bool valid(int index) const { return index >= 0 && index < numVertices(); }

    std::vector<Vertex> vertices_;
    // A triangle repeats its last vertex, which folds the quad's second triangle away.
    std::vector<std::array<int, 4>> faces_;
};

}  // namespace platform::gpu
