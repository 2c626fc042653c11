#pragma once

namespace platform::classic {

/// How finely vector shapes are antialiased (the stage's quality setting).
enum class Quality { Low, Medium, High, Best };

}  // namespace platform::classic
