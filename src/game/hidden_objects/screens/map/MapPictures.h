#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gpu/display/Image.h"

namespace hidden_objects::screens::map {

/// A new picture of the named texture of the game's assets; null, with a log line, when the
/// game has no such texture.
std::shared_ptr<platform::gpu::Image> mapPicture(const std::string& name);
/// The picture of avatar idx; an index outside the avatars shows the first.
std::shared_ptr<platform::gpu::Image> avatarPicture(int32_t idx);

}  // namespace hidden_objects::screens::map
