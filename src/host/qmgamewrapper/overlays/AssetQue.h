#pragma once

#include <functional>
#include <string>

namespace qmgamewrapper::overlays {

/// One request to load an asset bundle, waiting its turn.
struct AssetQue {
    std::string filePath;
    std::function<void()> successFunction;
    /// Optional: empty when the caller wants no word of a failure.
    std::function<void()> failFunction;
};

}  // namespace qmgamewrapper::overlays
