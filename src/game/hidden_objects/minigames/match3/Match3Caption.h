#pragma once

#include <memory>
#include <string>

#include "platform/gpu/text/TextField.h"

namespace hidden_objects::minigames::match3 {

/// The board's big captions ("Ready?", "Go!", "Time's Up!"): the title font, italic, in the
/// game's cyan over a darker shadow, centred both ways, pivot at the centre, not touchable.
std::shared_ptr<platform::gpu::text::TextField> makeCaption(double width, double height,
                                                            double fontSize, double shadowDistance,
                                                            double shadowBlur);

}  // namespace hidden_objects::minigames::match3
