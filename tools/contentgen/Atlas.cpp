/*
 * Collects named pictures and packs them into one image with an XML description. add() takes
 * ownership of each picture; write() sorts pointers to the entries, gives each a place, then draws
 * and describes them from the same list of places, so image and XML agree. Writing leaves the
 * entries unchanged.
 */
#include "Atlas.h"

#include <algorithm>
#include <pugixml.hpp>
#include <stdexcept>

namespace contentgen {

namespace {
constexpr int kGap = 2;  // keeps filtered edges from bleeding into the neighbours
}

// A repeated name throws before anything is stored, so the atlas keeps its earlier pictures.
void Atlas::add(const std::string& name, std::unique_ptr<Canvas> picture) {
    for (const auto& e : entries_)
        if (e.name == name)
            throw std::runtime_error("atlas name used twice: " + name);
    entries_.push_back({name, std::move(picture)});
}

void Atlas::write(const std::filesystem::path& imageFile, const std::filesystem::path& xmlFile,
                  int maxWidth) const {
    struct Slot {
        const Entry* entry;
        int x, y;
    };
    std::vector<const Entry*> order;
    for (const auto& e : entries_)
        order.push_back(&e);
    // Tallest first, ties by name, so the packing never depends on the order of insertion.
    std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
        if (a->picture->height() != b->picture->height())
            return a->picture->height() > b->picture->height();
        return a->name < b->name;
    });
    std::vector<Slot> slots;
    int x = 0, y = 0, rowHeight = 0, width = 0;
    for (const Entry* e : order) {
        const int w = e->picture->width(), h = e->picture->height();
        // Checked before wrapping, because a new row would not make room for such a picture.
        if (w > maxWidth)
            throw std::runtime_error("picture wider than its atlas: " + e->name);
        // With maxWidth 100 and widths 60, 30 and 20, the second lands at x 62 and x becomes 94;
        // 94 + 20 is too much, so the third starts a new row.
        if (x + w > maxWidth) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        slots.push_back({e, x, y});
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
        width = std::max(width, x);
    }
    // An atlas with no pictures still gives a valid 1 x 1 image and an empty root element.
    Canvas image(std::max(1, width), std::max(1, y + rowHeight));
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto root = doc.append_child("TextureAtlas");
    root.append_attribute("imagePath") = imageFile.filename().c_str();
    for (const Slot& s : slots) {
        cairo_set_source_surface(image.cr(), s.entry->picture->surface(), s.x, s.y);
        cairo_paint(image.cr());
        auto sub = root.append_child("SubTexture");
        sub.append_attribute("name") = s.entry->name.c_str();
        sub.append_attribute("x") = s.x;
        sub.append_attribute("y") = s.y;
        sub.append_attribute("width") = s.entry->picture->width();
        sub.append_attribute("height") = s.entry->picture->height();
    }
    // The image is saved first, so a failure on the XML leaves the new image on disk.
    image.savePng(imageFile);
    if (!doc.save_file(xmlFile.c_str(), "  "))
        throw std::runtime_error("cannot write " + xmlFile.string());
}

}  // namespace contentgen
