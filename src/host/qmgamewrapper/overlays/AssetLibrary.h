#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/qmgamewrapper/overlays/AssetQue.h"
#include "host/qmgamewrapper/overlays/AssetType.h"
#include "platform/runtime/RunLoop.h"

namespace platform::classic {
class ImageNode;
}
namespace platform::classic::document {
class Bundle;
}

namespace qmgamewrapper::overlays {

/// The process-wide registry of the assets that asset bundles carry (an overlay's XML, its
/// pictures, fonts), by name. Bundles load one at a time, in the order they were asked for;
/// loading one registers its assets and runs nothing from it. A bundle file's name is a plain
/// name, and a stored copy of it is read only when its signature verifies (FileStorage).
class AssetLibrary {
public:
    using Callback = std::function<void()>;

    /// Queues a bundle; it is read once every earlier request has ended. Exactly one of the
    /// callbacks runs for it, on a later turn of the loop, so a callback that may outlive
    /// its object holds it weakly.
    static void loadAssetBundle(const std::string& filePath, Callback successFunction,
                                Callback failFunction = {});
    /// A new instance of the asset of that name; nothing when none is registered.
    static std::optional<AssetInstance> getInstance(const std::string& name);
    /// The asset's text; nothing when it is missing or no text.
    static std::optional<std::string> getText(const std::string& name);
    /// A new display object of the picture; null when it is missing or does not decode.
    static std::shared_ptr<platform::classic::ImageNode> getPicture(const std::string& name);
    /// Every registered name in registration order; a name registered twice stands twice.
    static const std::vector<std::string>& getAssetList() { return _assetNames; }

    /// Forgets every asset and request, the load in progress too (the host's shutdown, tests).
    static void reset();

private:
    static void loadNextAssetBundle(AssetQue request);
    static void readBundle(const std::string& filePath);
    static void onBundleLoaded(const platform::classic::document::Bundle& bundle);
    static void failed(const std::string& why);
    static void startNextOrIdle();

    static std::deque<AssetQue> _remoteAssetQue;
    static bool _loadingNow;
    static Callback _returnSuccessFunction;
    static Callback _returnFailFunction;
    static platform::runtime::LoopHandle _bundleLoader;
    static std::map<std::string, std::shared_ptr<const AssetType>> _classes;
    static std::vector<std::string> _assetNames;
};

}  // namespace qmgamewrapper::overlays
