#pragma once

#include "platform/events/Event.h"
#include "platform/gpu/display/DisplayObject.h"

namespace hidden_objects::ui {

/// The touch feedback that tiles share: opacity 0.8 when a touch begins on the object; when
/// it ends inside the object's bounds, the click sound and opacity 1. A release outside does
/// nothing more. True when the touch event completed a tap.
bool tapWithFeedback(platform::gpu::DisplayObject& object, platform::events::Event& event);

}  // namespace hidden_objects::ui
