#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace contentgen {

/// An ARGB image surface with its drawing context; owns both.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    /// Writes a PNG with straight (not premultiplied) alpha.
    void savePng(const std::filesystem::path& file) const;
    /// The picture as PNG bytes, with straight alpha.
    std::vector<uint8_t> pngBytes() const;
    /// Writes an opaque JPEG; transparent parts come out black, so callers paint a backdrop.
    void saveJpg(const std::filesystem::path& file, int quality = 90) const;
    /// A copy scaled by a factor with good filtering.
    std::unique_ptr<Canvas> scaled(double factor) const;
    /// A copy resized to exactly width x height.
    std::unique_ptr<Canvas> resized(int width, int height) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace contentgen
