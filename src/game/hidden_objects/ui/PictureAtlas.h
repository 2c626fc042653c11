#pragma once

#include <memory>
#include <vector>

#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/geom/Rectangle.h"
#include "platform/gpu/render/Renderer.h"
#include "platform/gpu/texture/Texture.h"

namespace hidden_objects::ui {

/// Pictures drawn at run time that share one texture, so that the widgets of one panel
/// (buttons, bars, labels, words) draw in one batch instead of a draw call each. Every
/// picture gets a region of its own; a region nobody holds any more is used again. When
/// the atlas is full, or there is no display to draw with, a picture keeps a texture of
/// its own: one draw call more, nothing lost. What is drawn into the atlas lives on the
/// GPU only and goes with a lost context, as every render target's does.
class PictureAtlas {
public:
    /// A texture of width x height points at one pixel a point, drawn into by the given
    /// renderer or else by the running display's.
    PictureAtlas(double width, double height, platform::gpu::Renderer* renderer = nullptr);
    ~PictureAtlas();
    PictureAtlas(const PictureAtlas&) = delete;
    PictureAtlas& operator=(const PictureAtlas&) = delete;

    /// A region of width x height points with object drawn into it, placed by its own
    /// transformation from the region's corner; null when it does not fit.
    std::shared_ptr<platform::gpu::Texture> draw(platform::gpu::DisplayObject& object, double width,
                                                 double height);
    /// Empties a region of this atlas and draws object into it again; false for a region
    /// of another texture.
    bool redraw(const platform::gpu::Texture& region, platform::gpu::DisplayObject& object);
    /// A copy of the picture in a region, or the picture itself when it does not fit; a
    /// copied picture is disposed.
    std::shared_ptr<platform::gpu::Texture> take(std::shared_ptr<platform::gpu::Texture> picture);
    /// A plain white region, for quads that images of it tint; one for every size, shared.
    std::shared_ptr<platform::gpu::Texture> white(double width, double height);

    /// Whether the texture is a region of this atlas (its owner must not dispose it).
    bool holds(const platform::gpu::Texture& texture) const;
    const std::shared_ptr<platform::gpu::Texture>& texture() const { return texture_; }
    /// Regions in use.
    size_t regionsInUse() const;

    /// Points between two regions, so that a scaled picture samples none of its
    /// neighbour's pixels.
    static constexpr double kGap = 2;

private:
    struct Region {
        platform::gpu::Rectangle rect;
        std::weak_ptr<platform::gpu::Texture> user;
    };
    std::shared_ptr<platform::gpu::Texture> allocate(double width, double height);
    /// The index of the region the texture shows, or the count when none.
    size_t placeOf(const platform::gpu::Texture& region) const;
    bool drawAt(const platform::gpu::Rectangle& rect, platform::gpu::DisplayObject& object);

    platform::gpu::Renderer* renderer() const;

    std::shared_ptr<platform::gpu::Texture> texture_;
    platform::gpu::Renderer* renderer_;
    std::vector<Region> regions_;
    std::vector<std::shared_ptr<platform::gpu::Texture>> whites_;
    double shelfX_ = 0;
    double shelfY_ = 0;
    double shelfHeight_ = 0;
    bool cleared_ = false;
};

}  // namespace hidden_objects::ui
