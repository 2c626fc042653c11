#pragma once

namespace platform::classic {

/// Types of the mouse events of the classic tree. They bubble and carry a record with
/// stageX, stageY, localX and localY.
namespace mouse_events {
inline constexpr const char* CLICK = "click";
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_OVER = "mouseOver";
inline constexpr const char* MOUSE_OUT = "mouseOut";
}  // namespace mouse_events

}  // namespace platform::classic
