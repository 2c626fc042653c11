#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gpu/display/Image.h"

namespace hidden_objects::utils {

/// A line of text drawn on the classic display into a transparent picture and made a GPU
/// image, centred in `width` points; the caller disposes its texture.
std::shared_ptr<platform::gpu::Image> textPicture(const std::string& text, double size,
                                                  uint32_t color, double width,
                                                  const std::string& font = "Lato");

}  // namespace hidden_objects::utils
