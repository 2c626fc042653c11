#pragma once

namespace platform::gpu::text {

/// Which sides of a text field's box follow its text. Vertical keeps the width and wraps in
/// it; horizontal and both directions keep the text on unwrapped lines.
enum class AutoSize { None, Horizontal, Vertical, BothDirections };

}  // namespace platform::gpu::text
