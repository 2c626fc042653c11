/*
 * Wraps a Cairo image surface and its drawing context, and turns the result into PNG or JPEG.
 * Callers draw through the context; the export methods then go through one conversion, which
 * refuses a context in an error state and yields plain RGBA bytes for the stb writers. Resizing
 * leaves the source alone and returns a new canvas.
 */
#include "Canvas.h"

#include <stb_image_write.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace contentgen {

namespace {

// Cairo keeps premultiplied native-endian ARGB; image files want straight RGBA bytes.
std::vector<uint8_t> straightRgba(cairo_t* cr, cairo_surface_t* surface, int width, int height) {
    // A drawing error leaves the context dead and the picture half drawn: never ship that.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("drawing failed: ") +
                                 cairo_status_to_string(cairo_status(cr)));
    // Pending drawing has to reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride in bytes, which Cairo may make larger than width * 4.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            uint8_t* o = &out[(static_cast<size_t>(y) * width + x) * 4];
            // Undoes the premultiplication, rounding to nearest: with alpha 128 a stored 64 gives
            // (16320 + 64) / 128 = 128. Alpha 0 is handled apart to avoid dividing by zero.
            auto un = [a](uint32_t c) -> uint8_t {
                return a == 0
                           ? 0
                           : static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
            };
            o[0] = un((p >> 16) & 0xff);
            o[1] = un((p >> 8) & 0xff);
            o[2] = un(p & 0xff);
            o[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

void check(bool ok, const std::filesystem::path& file) {
    if (!ok)
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

// The context is made from the surface, so surface_ has to be declared before cr_ in the class.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // Cairo reports failure through the status of the surface it returns, not through a null
    // pointer.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a canvas");
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::savePng(const std::filesystem::path& file) const {
    auto rgba = straightRgba(cr_, surface_, width_, height_);
    check(stbi_write_png(file.c_str(), width_, height_, 4, rgba.data(), width_ * 4) != 0, file);
}

std::vector<uint8_t> Canvas::pngBytes() const {
    auto rgba = straightRgba(cr_, surface_, width_, height_);
    std::vector<uint8_t> out;
    // The writer may deliver the file in several pieces, so each is appended. The lambda captures
    // nothing, as it must convert to a plain function pointer; the vector arrives as context.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(
            static_cast<std::vector<uint8_t>*>(context)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &out, width_, height_, 4, rgba.data(), width_ * 4))
        throw std::runtime_error("cannot encode a PNG");
    return out;
}

void Canvas::saveJpg(const std::filesystem::path& file, int quality) const {
    auto rgba = straightRgba(cr_, surface_, width_, height_);
    std::vector<uint8_t> rgb(static_cast<size_t>(width_) * height_ * 3);
    // JPEG has no alpha, so the picture is laid over black: a value of 200 at alpha 128 becomes
    // 100.
    for (size_t i = 0, n = static_cast<size_t>(width_) * height_; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = rgba[i * 4 + c] * rgba[i * 4 + 3] / 255;
    check(stbi_write_jpg(file.c_str(), width_, height_, 3, rgb.data(), quality) != 0, file);
}

// Rounds to the nearest pixel: 75 at a factor of 0.5 gives 38.
std::unique_ptr<Canvas> Canvas::scaled(double factor) const {
    return resized(static_cast<int>(width_ * factor + 0.5),
                   static_cast<int>(height_ * factor + 0.5));
}

std::unique_ptr<Canvas> Canvas::resized(int width, int height) const {
    auto out = std::make_unique<Canvas>(std::max(1, width), std::max(1, height));
    cairo_t* c = out->cr();
    // Uses the final size, after the minimum of 1, so the source fills the new canvas exactly; the
    // two axes may scale differently.
    cairo_scale(c, static_cast<double>(out->width()) / width_,
                static_cast<double>(out->height()) / height_);
    cairo_set_source_surface(c, surface_, 0, 0);
    // Filter and extend belong to the current source, so they must follow the call that sets it.
    // Padding repeats the border pixels and keeps the edges from fading to transparent.
    cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_BEST);
    cairo_pattern_set_extend(cairo_get_source(c), CAIRO_EXTEND_PAD);
    cairo_paint(c);
    return out;
}

}  // namespace contentgen
