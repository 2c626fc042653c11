/*
 * Cuts one texture into named regions, read from XML at construction or added by hand; both ways
 * end in addRegion, which stores a Texture made by Texture::fromTexture. The map shares ownership
 * with callers, so a texture already handed out outlives the removal or replacement of its name.
 */
#include "platform/gpu/texture/TextureAtlas.h"

#include <pugixml.hpp>

#include "platform/runtime/Log.h"

namespace platform::gpu {

using runtime::Log;

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xml)
    : texture_(std::move(texture)) {
    // An empty description is a valid start for an atlas filled through addRegion, so it is not
    // parsed and logs no error.
    if (!xml.empty())
        parse(xml);
}

void TextureAtlas::parse(const std::string& xml) {
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_string(xml.c_str());
    if (!ok) {
        Log::debug(std::string("TextureAtlas: unreadable description: ") + ok.description());
        return;
    }
    // Coordinates are pixels of the atlas picture; regions are kept in points.
    double scale = texture_->scale();
    for (pugi::xpath_node sub : doc.select_nodes("//SubTexture")) {
        std::string name = sub.node().attribute("name").as_string();
        // A missing attribute reads as 0: without a width the entry fails the check below, without
        // an x it starts at the left edge. At scale 2, x="64" becomes 32 points.
        auto px = [&](const char* attr) { return sub.node().attribute(attr).as_double() / scale; };
        Rectangle region{px("x"), px("y"), px("width"), px("height")};
        // The 1e-9 absorbs rounding from the division by scale, so a region that ends exactly on
        // the atlas edge is kept.
        if (name.empty() || region.width <= 0 || region.height <= 0 || region.x < 0 ||
            region.y < 0 || region.right() > texture_->regionWidth() + 1e-9 ||
            region.bottom() > texture_->regionHeight() + 1e-9) {
            Log::debug("TextureAtlas: skipped SubTexture \"" + name + "\" outside the atlas");
            continue;
        }
        std::optional<Rectangle> frame;
        // Only the region has to fit the atlas; a frame may be larger, since it describes the
        // untrimmed picture.
        if (px("frameWidth") > 0 && px("frameHeight") > 0)
            frame = Rectangle{px("frameX"), px("frameY"), px("frameWidth"), px("frameHeight")};
        addRegion(name, region, frame, sub.node().attribute("rotated").as_bool());
    }
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region,
                             std::optional<Rectangle> frame, bool rotated) {
    regions_[name] = Texture::fromTexture(texture_, region, frame, rotated);
}

void TextureAtlas::removeRegion(const std::string& name) {
    regions_.erase(name);
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    // Names sharing a prefix sit side by side in the map, so the walk stops at the first that
    // differs. An empty prefix takes all. Order is by character: "run10" comes before "run2".
    for (auto it = regions_.lower_bound(prefix);
         it != regions_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> out;
    // Same walk as getTextures, so both lists match index by index while the regions stay
    // unchanged.
    for (auto it = regions_.lower_bound(prefix);
         it != regions_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

}  // namespace platform::gpu
