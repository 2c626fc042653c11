/*
 * Cuts a texture into up to nine images once, in the constructor, and afterwards only moves and
 * scales them. The grid is first clamped to the texture, and its edges decide the regions.
 * layout() then takes the starts and lengths of each axis from spread() and applies them to the
 * images. Without a texture there are no slices, though setSize() still records the size.
 */
#include "platform/gpu/ui/NineSlice.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"

namespace platform::gpu::ui {

namespace {

// Where the slices of one axis start and how long they are, for a target length.
struct Axis {
    std::array<double, 3> at;
    std::array<double, 3> length;
};

// With corners of 10 and 30, a target of 100 gives starts 0, 10, 70 and lengths 10, 60, 30; a
// target of 20 halves the corners to 5 and 15 and leaves 0 for the middle.
Axis spread(double first, double last, double target) {
    double ends = first + last;
    // Corners that do not fit shrink together, and the middle vanishes.
    double k = ends > target && ends > 0 ? target / ends : 1;
    double a = first * k, c = last * k, b = std::max(0.0, target - a - c);
    return {{0, a, a + b}, {a, b, c}};
}

// The origin is clamped first so that w - x and h - y cannot be negative: std::clamp needs its low
// bound at or below its high one.
Rectangle clampedGrid(const Rectangle& g, double w, double h) {
    double x = std::clamp(std::isfinite(g.x) ? g.x : 0, 0.0, w);
    double y = std::clamp(std::isfinite(g.y) ? g.y : 0, 0.0, h);
    double gw = std::clamp(std::isfinite(g.width) ? g.width : 0, 0.0, w - x);
    double gh = std::clamp(std::isfinite(g.height) ? g.height : 0, 0.0, h - y);
    return {x, y, gw, gh};
}

}  // namespace

NineSlice::NineSlice(std::shared_ptr<Texture> texture, Rectangle grid)
    : texture_(std::move(texture)),
      width_(texture_ ? texture_->width() : 0),
      height_(texture_ ? texture_->height() : 0) {
    if (!texture_) {
        runtime::Log::debug("NineSlice: no texture; it draws nothing");
        return;
    }
    grid_ = clampedGrid(grid, width_, height_);
    if (!(grid_ == grid))
        runtime::Log::debug("NineSlice: grid outside the texture; kept within it");
    double xs[3] = {0, grid_.x, grid_.right()},
           ws[3] = {grid_.x, grid_.width, width_ - grid_.right()};
    double ys[3] = {0, grid_.y, grid_.bottom()},
           hs[3] = {grid_.y, grid_.height, height_ - grid_.bottom()};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // A skipped slot stays null, which keeps empty regions out of the divisions in
            // layout().
            if (ws[c] <= 0 || hs[r] <= 0)
                continue;
            auto region = Texture::fromTexture(texture_, {xs[c], ys[r], ws[c], hs[r]});
            slices_[r * 3 + c] = std::make_shared<Image>(region);
            addChild(slices_[r * 3 + c]);
        }
    layout();
}

void NineSlice::setSize(double width, double height) {
    width_ = std::isfinite(width) ? std::max(0.0, width) : 0;
    height_ = std::isfinite(height) ? std::max(0.0, height) : 0;
    layout();
}

void NineSlice::layout() {
    if (!texture_)
        return;
    Axis h = spread(grid_.x, texture_->width() - grid_.right(), width_);
    Axis v = spread(grid_.y, texture_->height() - grid_.bottom(), height_);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            Image* slice = slices_[r * 3 + c].get();
            if (!slice)
                continue;
            slice->setX(h.at[c]);
            slice->setY(v.at[r]);
            slice->setScaleX(h.length[c] / slice->texture()->width());
            slice->setScaleY(v.length[r] / slice->texture()->height());
        }
}

}  // namespace platform::gpu::ui
