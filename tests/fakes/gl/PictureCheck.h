#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/media/PixelBuffer.h"

namespace fakes::gl {

/// Compares a picture with tests/fixtures/<name>.png, each channel within tolerance. On a
/// mismatch, or when the reference is missing, the picture is written beside it as
/// <name>.actual.png. With HO_UPDATE_FIXTURES=1 in the environment the reference is written.
testing::AssertionResult matchesReference(const platform::media::PixelBuffer& picture,
                                          const std::string& name, int tolerance = 3);

/// Writes a picture as PNG; returns false when it cannot.
bool writePng(const platform::media::PixelBuffer& picture, const std::string& path);

}  // namespace fakes::gl
