#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/texture/Texture.h"

namespace platform::gpu {

/// Named regions of one texture, read from an XML description of SubTexture elements
/// (name, x, y, width, height in pixels; optional frameX, frameY, frameWidth, frameHeight,
/// rotated). Every region shares the atlas texture, so they batch into one draw call.
class TextureAtlas {
public:
    /// Reads the description; malformed XML or entries are logged and skipped.
    TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xml = {});

    /// Adds or replaces a region, given in points of the atlas texture.
    void addRegion(const std::string& name, const Rectangle& region,
                   std::optional<Rectangle> frame = {}, bool rotated = false);
    void removeRegion(const std::string& name);

    /// The region's texture, or null when there is none of that name.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    /// The textures whose names start with prefix, in name order (frames of an animation).
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = {}) const;
    std::vector<std::string> getNames(const std::string& prefix = {}) const;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// Frees the atlas texture's pixels.
    void dispose() { texture_->dispose(); }

private:
    void parse(const std::string& xml);

    std::shared_ptr<Texture> texture_;
    // Ordered by name, so prefix queries come out sorted.
    std::map<std::string, std::shared_ptr<Texture>> regions_;
};

}  // namespace platform::gpu
