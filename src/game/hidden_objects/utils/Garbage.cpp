/*
 * Keeps a list of disposable textures and canvases, plus a count of holders for each texture
 * source on screen. empty() sweeps the list and skips items whose source is counted; Shown objects
 * raise and lower the counts. Counting by source protects every texture that shares it.
 */
#include "game/hidden_objects/utils/Garbage.h"

#include "platform/runtime/Log.h"

namespace hidden_objects::utils {

Garbage::Shown::Shown(std::shared_ptr<platform::gpu::Texture> texture)
    : texture_(std::move(texture)) {
    if (texture_)
        ++shown_[texture_->source().get()];
}

// The moved-from holder is left null, so its destructor lowers nothing and the count is unchanged.
Garbage::Shown::Shown(Shown&& other) noexcept : texture_(std::move(other.texture_)) {}

Garbage::Shown& Garbage::Shown::operator=(Shown&& other) noexcept {
    if (this != &other) {
        release();
        texture_ = std::move(other.texture_);
    }
    return *this;
}

Garbage::Shown::~Shown() {
    release();
}

void Garbage::Shown::release() {
    if (!texture_)
        return;
    auto it = shown_.find(texture_->source().get());
    // Erasing at zero matters because isShown tests only for presence. With two holders, the first
    // release leaves 1 and the entry stays.
    if (it != shown_.end() && --it->second <= 0)
        shown_.erase(it);
    texture_.reset();
}

Garbage::Shown Garbage::markShown(std::shared_ptr<platform::gpu::Texture> texture) {
    return Shown(std::move(texture));
}

bool Garbage::isShown(const Item& item) {
    const auto* weak = std::get_if<std::weak_ptr<platform::gpu::Texture>>(&item);
    const auto texture = weak ? weak->lock() : nullptr;
    return texture && shown_.count(texture->source().get()) > 0;
}

void Garbage::free(const Item& item) {
    if (const auto* texture = std::get_if<std::weak_ptr<platform::gpu::Texture>>(&item)) {
        // Disposal happens even if other owners still hold the texture; expired entries are
        // skipped.
        if (auto t = texture->lock())
            t->dispose();
    } else if (const auto* canvas = std::get_if<std::weak_ptr<platform::classic::Canvas>>(&item)) {
        if (auto c = canvas->lock())
            c->dispose();
    } else {
        platform::runtime::Log::debug("Garbage can't deal with this: " +
                                      std::get<std::string>(item));
    }
}

void Garbage::empty() {
    std::vector<Item> kept;
    // Swapped out first: freeing may run code that registers new items for the next sweep.
    std::vector<Item> items;
    items.swap(list_);
    for (const Item& item : items) {
        if (isShown(item)) {
            kept.push_back(item);
        } else {
            free(item);
        }
    }
    // Kept items go behind any registered during the sweep.
    for (Item& item : kept)
        list_.push_back(std::move(item));
}

}  // namespace hidden_objects::utils
