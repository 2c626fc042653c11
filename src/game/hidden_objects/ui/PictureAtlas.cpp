/*
 * Packs pictures into one render target by placing them left to right on shelves, and hands each
 * out as a sub-texture. A region is tracked by a weak pointer to the texture handed out, so
 * dropping the last reference is what frees it; there is no explicit release. draw, take and white
 * reserve space through allocate and then render through drawAt, while redraw goes to drawAt with
 * the region it already has. A null result means that there was no room or nothing to draw with,
 * and the caller must have a fallback.
 */
#include "game/hidden_objects/ui/PictureAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/runtime/Log.h"

namespace hidden_objects::ui {

using platform::gpu::Rectangle;
using platform::gpu::Texture;

PictureAtlas::PictureAtlas(double width, double height, platform::gpu::Renderer* renderer)
    : texture_(Texture::makeRenderTarget(std::max(1.0, width), std::max(1.0, height))),
      renderer_(renderer) {}

// Looked up at each use, so an atlas built before the display exists can draw once there is one.
platform::gpu::Renderer* PictureAtlas::renderer() const {
    if (renderer_)
        return renderer_;
    auto* display = platform::gpu::GpuRuntime::current();
    return display ? &display->renderer() : nullptr;
}

PictureAtlas::~PictureAtlas() {
    // Regions still shown keep the texture alive through their parent; its pixels go
    // with the last of them.
    whites_.clear();
    regions_.clear();
}

// Compares the underlying source, so it answers for sub-textures without searching the region
// list.
bool PictureAtlas::holds(const Texture& texture) const {
    return texture.source() == texture_->source();
}

size_t PictureAtlas::placeOf(const Texture& region) const {
    for (size_t i = 0; i < regions_.size(); ++i)
        if (regions_[i].user.lock().get() == &region)
            return i;
    return regions_.size();
}

size_t PictureAtlas::regionsInUse() const {
    return size_t(std::count_if(regions_.begin(), regions_.end(),
                                [](const Region& r) { return !r.user.expired(); }));
}

// Sizes are rounded up to whole points, at least 1 x 1. A free region that is large enough is
// preferred to new space, and the one with the smallest area wins: for 30 x 20, a free 40 x 30
// (1200) beats a free 100 x 20 (2000).
std::shared_ptr<Texture> PictureAtlas::allocate(double width, double height) {
    width = std::max(1.0, std::ceil(width));
    height = std::max(1.0, std::ceil(height));
    Region* best = nullptr;
    for (auto& r : regions_)
        if (r.user.expired() && r.rect.width >= width && r.rect.height >= height &&
            (!best || r.rect.width * r.rect.height < best->rect.width * best->rect.height))
            best = &r;
    if (!best) {
        // Starts a new shelf below the tallest region of the current one. In a texture 100 wide, a
        // 60 x 20 region moves shelfX_ to 62; a 50 wide one would then end at 112, so it goes to x
        // 0, y 22.
        if (shelfX_ + width > texture_->width()) {
            shelfY_ += shelfHeight_ + kGap;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (width > texture_->width() || shelfY_ + height > texture_->height())
            return nullptr;
        regions_.push_back({Rectangle{shelfX_, shelfY_, width, height}, {}});
        best = &regions_.back();
        shelfX_ += width + kGap;
        shelfHeight_ = std::max(shelfHeight_, height);
    }
    // The texture covers just the requested size, while the entry keeps its full rect, so a larger
    // region reused for a small picture can serve a large one again later.
    auto region =
        Texture::fromTexture(texture_, Rectangle{best->rect.x, best->rect.y, width, height});
    best->user = region;
    return region;
}

// The object must be owned by a shared_ptr, for shared_from_this, and have no parent, because it
// is put into a temporary holder. The holder shifts it to the region and clips it there, so it
// cannot paint over its neighbours.
bool PictureAtlas::drawAt(const Rectangle& rect, platform::gpu::DisplayObject& object) {
    auto* drawer = renderer();
    if (!drawer || object.parent())
        return false;
    auto holder = std::make_shared<platform::gpu::Sprite>();
    holder->setX(rect.x);
    holder->setY(rect.y);
    holder->setClipRect(Rectangle{0, 0, rect.width, rect.height});
    // What a used region held goes first.
    auto eraser = std::make_shared<platform::gpu::Quad>(rect.width, rect.height);
    eraser->setBlendMode(platform::gpu::BlendMode::Erase);
    holder->addChild(eraser);
    auto self = object.shared_from_this();
    holder->addChild(self);
    // The first drawing empties the whole texture, gaps included, which a new render
    // target does not promise to be.
    const bool drawn = drawer->drawToTexture(*texture_, *holder, !cleared_);
    // A failed first drawing leaves this false, so the next one clears again. Once it is true the
    // texture must not be cleared as a whole, since that would wipe the other regions.
    cleared_ = cleared_ || drawn;
    holder->removeChild(self.get());
    // The stage cannot see a change inside a texture.
    if (auto* display = platform::gpu::GpuRuntime::current())
        display->stage().setRequiresRedraw();
    return drawn;
}

std::shared_ptr<Texture> PictureAtlas::draw(platform::gpu::DisplayObject& object, double width,
                                            double height) {
    if (!renderer())
        return nullptr;
    auto region = allocate(width, height);
    if (!region) {
        platform::runtime::Log::debug("PictureAtlas: full; a picture keeps its own texture");
        return nullptr;
    }
    // The lookup cannot miss, because allocate has just recorded this texture as the region's
    // user. If the drawing fails, the local pointer is the last one and the region becomes free
    // again.
    const auto& at = regions_[placeOf(*region)].rect;
    return drawAt({at.x, at.y, region->width(), region->height()}, object) ? region : nullptr;
}

bool PictureAtlas::redraw(const Texture& region, platform::gpu::DisplayObject& object) {
    const size_t place = placeOf(region);
    if (place == regions_.size())
        return false;
    const auto& at = regions_[place].rect;
    return drawAt({at.x, at.y, region.width(), region.height()}, object);
}

// A picture with another scale or with a frame is returned untouched. On success the original is
// disposed, so the caller must go on with the returned texture and drop other uses of the old one.
std::shared_ptr<Texture> PictureAtlas::take(std::shared_ptr<Texture> picture) {
    if (!picture || picture->scale() != texture_->scale() || picture->frame())
        return picture;
    auto image = std::make_shared<platform::gpu::Image>(picture);
    // A copy, transparent pixels included: nothing of the region's old picture stays.
    image->setBlendMode(platform::gpu::BlendMode::None);
    auto region = draw(*image, picture->width(), picture->height());
    if (!region)
        return picture;
    picture->dispose();
    return region;
}

std::shared_ptr<Texture> PictureAtlas::white(double width, double height) {
    for (const auto& w : whites_)
        if (w->width() == width && w->height() == height)
            return w;
    auto quad = std::make_shared<platform::gpu::Quad>(width, height, 0xFFFFFF);
    auto region = draw(*quad, width, height);
    // The list holds a strong reference, so a white region stays in use as long as the atlas
    // lives, even when no bar shows it.
    if (region)
        whites_.push_back(region);
    return region;
}

}  // namespace hidden_objects::ui
