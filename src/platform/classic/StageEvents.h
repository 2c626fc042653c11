#pragma once

namespace platform::classic {

/// Types of the events the classic tree sends about the stage. None of them bubbles.
namespace stage_events {
/// Sent to an object and each of its descendants once they are in a stage's tree.
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
/// Sent to an object and each of its descendants once they have left a stage's tree.
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
/// Sent to every object of the tree that listens, once a frame; data: the milliseconds
/// since the previous frame.
inline constexpr const char* ENTER_FRAME = "enterFrame";
/// Sent to the stage when its window changed size.
inline constexpr const char* RESIZE = "resize";
}  // namespace stage_events

}  // namespace platform::classic
