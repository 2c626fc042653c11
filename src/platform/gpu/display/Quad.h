#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/render/LocalQuad.h"
#include "platform/gpu/render/QuadVertices.h"
#include "platform/gpu/texture/Smoothing.h"

namespace platform::gpu {

class TextureSource;

/// A rectangle of colour, with a colour and an alpha at each corner that blend across it.
/// Corners are numbered top-left, top-right, bottom-left, bottom-right.
class Quad : public DisplayObject {
public:
    Quad(double width, double height, uint32_t color = 0xffffff);

    std::string className() const override { return "platform.gpu.Quad"; }

    /// The colour of the top-left corner, 0xRRGGBB; setting it colours every corner.
    uint32_t color() const { return vertices_.color[0]; }
    void setColor(uint32_t color);
    uint32_t vertexColor(int corner) const;
    /// Corners outside [0, 3] are ignored.
    void setVertexColor(int corner, uint32_t color);
    double vertexAlpha(int corner) const;
    void setVertexAlpha(int corner, double alpha);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Batcher& batcher) override;

    /// Appends the quads that draw this object, in its own space.
    virtual void collectQuads(std::vector<QuadVertices>& out) const;
    /// The texture source the quads sample, or null for plain colour.
    virtual const TextureSource* quadSource() const { return nullptr; }
    virtual Smoothing quadSmoothing() const { return Smoothing::Bilinear; }

protected:
    /// The untransformed size the quad covers.
    virtual Rectangle localRect() const { return sizeRect(); }
    Rectangle sizeRect() const { return {0, 0, width_, height_}; }
    void setSize(double width, double height);
    const QuadVertices& colorVertices() const { return vertices_; }

private:
    /// Keeps what collectQuads gives, with the source and smoothing, until the vertices
    /// change.
    void rebuildQuads();

    // What a frame reads comes first. One quad, the usual case, is kept here; more go to
    // quads_, so that the one needs no second place in memory.
    LocalQuad single_;
    CornerColours colours_{};
    double colouredAlpha_ = 0;
    const TextureSource* source_ = nullptr;
    uint32_t quadCount_ = 0;
    Smoothing smoothing_ = Smoothing::Bilinear;
    bool coloured_ = false;
    std::vector<LocalQuad> quads_;
    double width_;
    double height_;
    QuadVertices vertices_;
};

}  // namespace platform::gpu
