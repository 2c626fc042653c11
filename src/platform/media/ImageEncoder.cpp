/*
 * Turns premultiplied pixel buffers into PNG or JPEG bytes. Both encoders check the buffer, take a
 * straight-colour copy and let stb write through append into a vector; an empty vector is their
 * sign of failure. savePng builds on png and adds the file handling and error texts.
 */
#include "platform/media/ImageEncoder.h"

#include <algorithm>
#include <fstream>

#include <stb_image_write.h>

namespace platform::media {

namespace {
// Encoders take straight (unpremultiplied) colour.
std::vector<uint8_t> straightRgba(const PixelBuffer& picture) {
    std::vector<uint8_t> out(picture.pixels);
    for (size_t i = 0; i + 3 < out.size(); i += 4) {
        uint32_t a = out[i + 3];
        if (a == 255)
            continue;
        // Undoes the premultiplying, rounded: 100 at alpha 128 gives (25500 + 64) / 128 = 199.
        // Alpha 0 has no colour to recover and would divide by zero; the cap catches a colour
        // larger than its alpha.
        for (size_t c = 0; c < 3; ++c)
            out[i + c] = a == 0 ? 0
                                : static_cast<uint8_t>(
                                      std::min<uint32_t>(255, (out[i + c] * 255u + a / 2) / a));
    }
    return out;
}

// stb may call this several times for one picture, so each piece goes after the last; context is
// the output vector.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The fields are public and can disagree, and stb trusts the dimensions it is given; a short pixel
// vector would be read past its end.
bool usable(const PixelBuffer& picture) {
    return !picture.empty() &&
           picture.pixels.size() == static_cast<size_t>(picture.width) * picture.height * 4;
}
}  // namespace

std::vector<uint8_t> ImageEncoder::png(const PixelBuffer& picture) {
    std::vector<uint8_t> out;
    if (!usable(picture))
        return out;
    auto rgba = straightRgba(picture);
    if (!stbi_write_png_to_func(append, &out, picture.width, picture.height, 4, rgba.data(),
                                picture.width * 4))
        out.clear();
    return out;
}

std::vector<uint8_t> ImageEncoder::jpeg(const PixelBuffer& picture, int quality) {
    std::vector<uint8_t> out;
    if (!usable(picture))
        return out;
    auto rgba = straightRgba(picture);
    std::vector<uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    // Copies three bytes of each four; the second pointer is the end of the range, so alpha at i +
    // 3 stays out.
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), &rgba[i], &rgba[i + 3]);
    if (!stbi_write_jpg_to_func(append, &out, picture.width, picture.height, 3, rgb.data(),
                                std::clamp(quality, 1, 100)))
        out.clear();
    return out;
}

bool ImageEncoder::savePng(const PixelBuffer& picture, const std::filesystem::path& file,
                           std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    // Encoding comes before opening, so a picture that cannot be encoded leaves an existing file
    // untouched.
    auto bytes = png(picture);
    if (bytes.empty())
        return fail("no picture to encode");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return fail("cannot open " + file.string() + " for writing");
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a write that fails this late still shows in the
    // check below.
    out.close();
    if (!out)
        return fail("cannot write " + file.string());
    return true;
}

}  // namespace platform::media
