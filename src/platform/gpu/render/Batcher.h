#pragma once

#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "platform/gpu/geom/Matrix.h"
#include "platform/gpu/geom/Matrix3D.h"
#include "platform/gpu/render/BatchKey.h"
#include "platform/gpu/render/LocalQuad.h"
#include "platform/gpu/render/QuadVertices.h"
#include "platform/gpu/render/RenderBackend.h"
#include "platform/gpu/render/RenderStats.h"

namespace platform::gpu {

class ColorMatrixFilter;
class DisplacementMapFilter;
class DisplayFilter;
class DisplayObject;

/// Walks one frame: keeps the transform, alpha and blend mode of the object being drawn and
/// gathers quads into batches, in painter's order, sending a batch to the backend when the
/// render state changes or the batch is full.
class Batcher {
public:
    /// The most quads one draw call takes: 16-bit indices address 65,536 vertices.
    static constexpr size_t kDefaultMaxQuads = 16383;

    /// The batch size is kept within [1, kDefaultMaxQuads].
    explicit Batcher(RenderBackend& backend, size_t maxQuadsPerBatch = kDefaultMaxQuads);

    /// fieldOfView (radians) sets the perspective of turned 3D containers.
    void beginFrame(const Rectangle& viewPort, double stageWidth, double stageHeight,
                    uint32_t clearColor, double fieldOfView = 1.0);
    /// Goes on with the frame in another view port and stage size (see beginFrame).
    void moveViewPort(const Rectangle& viewPort, double stageWidth, double stageHeight,
                      double fieldOfView = 1.0);
    /// Flushes the last batch; returns the frame's figures.
    RenderStats endFrame();
    /// A dry frame batches and counts as usual but hands nothing to the backend, and filters
    /// draw their objects straight instead of through a canvas.
    void setDry(bool dry) { dry_ = dry; }
    bool dry() const { return dry_; }
    /// Starts a drawing into a render target (between frames, not during one).
    void beginTargetFrame(TextureSource& target, bool clear);
    void endTargetFrame();

    /// Enters a child: its transform, alpha and blend mode combine with the current ones.
    void pushState(const DisplayObject& object);
    void popState();
    /// Draws a child of the current object with its state, and through its filter when it
    /// has one that needs a canvas.
    void drawChild(DisplayObject& child);

    /// Clips what the current object draws to a rectangle in its own space (its stage
    /// bounds, within any clip already set). Returns false when nothing can show.
    bool clipTo(const Rectangle& local);

    /// Adds a quad of the current object; source is null for plain colour.
    void batchQuad(const QuadVertices& quad, const TextureSource* source, Smoothing smoothing);
    /// Adds quads of the current object kept in its own space, all with these colours (see
    /// premultiplied and alpha()).
    void batchQuads(std::span<const LocalQuad> quads, const CornerColours& colours,
                    const TextureSource* source, Smoothing smoothing);
    /// The alpha the current object draws with, its ancestors' included.
    double alpha() const { return current_->alpha; }
    /// Blends what the current object draws with these factors instead of its blend mode's;
    /// its children do not inherit them.
    void setBlendFactors(const BlendFactors& factors);

private:
    /// What a batch shares besides its texture, kept once a frame for every object that
    /// uses it: objects refer to it by index, so that the check per quad is cheap.
    struct RenderState {
        BlendMode blend = BlendMode::Normal;
        std::optional<Rectangle> clip;
        // Valid for the frame.
        const ColorMatrix* colorMatrix = nullptr;
        std::optional<BlendFactors> factors;

        bool operator==(const RenderState&) const = default;
    };
    /// The current object's place and look; the 3D matrix of a turned container's content is
    /// on a stack of its own, so that flat objects do not carry one.
    struct State {
        Matrix matrix;
        double alpha = 1;
        uint32_t renderState = 0;
        // Set once a turned 3D container is entered; then the top of matrices3D_ rules.
        bool is3D = false;
    };
    /// Tells whether a quad joins the open batch.
    struct BatchId {
        const TextureSource* source = nullptr;
        uint32_t renderState = 0;
        Smoothing smoothing = Smoothing::Bilinear;
        BatchKey::Stencil stencil = BatchKey::Stencil::Test;
        uint8_t stencilLevel = 0;
        const DisplacementMapFilter* displacement = nullptr;

        bool operator==(const BatchId&) const = default;
    };

    void resetStates();
    void push(const State& state);
    void pop();
    /// The index of a render state, added when the frame has not got it yet.
    uint32_t intern(const RenderState& state);
    /// The render state of a child with this blend mode and colour filter (null: none).
    uint32_t childRenderState(uint32_t inherited, BlendMode blend, const ColorMatrixFilter* filter);
    /// Whether a child with this blend mode and no colour filter shares its parent's render
    /// state, as most do.
    static bool drawsAsParent(const RenderState& parent, BlendMode blend) {
        return !parent.factors && (blend == BlendMode::Auto || blend == parent.blend);
    }
    /// A child's own render state, which differs from its parent's; recolour is a filter that
    /// changes colours, or null.
    uint32_t ownRenderState(const RenderState& parent, BlendMode blend,
                            const ColorMatrixFilter* recolour);
    /// Draws a flat child that has no children, mask or filter without pushing its state:
    /// it is the current one while the child draws.
    void drawLeaf(DisplayObject& leaf);
    void flush();
    void placeStage(const Rectangle& viewPort, double stageWidth, double stageHeight,
                    double fieldOfView);
    /// Flushes the open batch unless the next quads join it.
    void startQuads(const TextureSource* source, Smoothing smoothing) {
        BatchId id{source,       current_->renderState, source ? smoothing : Smoothing::Bilinear,
                   stencilMode_, stencilLevel_,         displacement_};
        if (used_ > 0 && !(id == batch_))
            flush();
        batch_ = id;
    }
    /// Room for one more quad in the open batch.
    Vertex* nextQuad() {
        if (used_ >= maxQuads_ * 4)
            flush();
        // Written in place: a vertex built aside and copied in stalls on its partial writes.
        Vertex* out = vertices_.data() + used_;
        used_ += 4;
        return out;
    }
    /// Writes the positions of a quad's corners, given in the current object's space.
    void place(Vertex* out, const std::array<Point, 4>& corners) const;
    /// Draws a child through its filter's canvas when the filter has one to use.
    void drawFiltered(DisplayObject& child);
    void drawThroughCanvas(DisplayObject& child, DisplayFilter& filter,
                           const DisplacementMapFilter* displacement);
    void drawMasked(DisplayObject& child);
    /// Draws the mask of the current object into the stencil, raising or lowering it.
    void drawMaskShape(DisplayObject& mask, BatchKey::Stencil mode);
    /// A point of the current object in stage points, with its perspective weight.
    Point project(Point local, float& w) const;

    RenderBackend& backend_;
    size_t maxQuads_;
    std::vector<State> states_;
    // The state quads are drawn with: the top of states_, or leaf_ while a leaf draws.
    State* current_ = nullptr;
    State leaf_;
    std::vector<Matrix3D> matrices3D_;
    std::vector<RenderState> renderStates_;
    // A batch's worth, of which the first used_ are filled.
    std::vector<Vertex> vertices_;
    size_t used_ = 0;
    // Matrices of nested filters, combined for this frame; a deque keeps them in place.
    std::deque<ColorMatrix> combined_;
    BatchId batch_;
    RenderStats stats_;
    Point centre_;
    double contentScale_ = 1;
    bool inCanvas_ = false;
    bool dry_ = false;
    const DisplacementMapFilter* displacement_ = nullptr;
    uint8_t stencilLevel_ = 0;
    BatchKey::Stencil stencilMode_ = BatchKey::Stencil::Test;
    // Deeper masks than the 8-bit stencil holds are drawn unmasked.
    static constexpr uint8_t kMaxMaskDepth = 255;
    double focalLength_ = 1;
};

}  // namespace platform::gpu
