/*
 * Loads asset bundles one after another and keeps their entries by name for later lookup. A
 * request passes from the queue to loadNextAssetBundle(), is read on a later turn, and ends in
 * either onBundleLoaded() or failed(). Both run the matching callback and then call
 * startNextOrIdle(), which keeps the chain going. Since the callbacks of the current request sit
 * in shared static fields, a second load must not begin before the first has ended; _loadingNow
 * guards that.
 */
#include "host/qmgamewrapper/overlays/AssetLibrary.h"

#include "host/qmgamewrapper/FileStorage.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/classic/ImageNode.h"
#include "platform/classic/document/Bundle.h"
#include "platform/classic/text/FontLibrary.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlainName.h"

namespace qmgamewrapper::overlays {

using platform::classic::document::Bundle;
using platform::runtime::Log;

namespace {

constexpr std::string_view kFontMarker = "fontdef";

// The size test comes first because the subtraction would wrap around for a name shorter than the
// marker.
bool isFontMarker(const std::string& name) {
    return name.size() >= kFontMarker.size() &&
           name.compare(name.size() - kFontMarker.size(), kFontMarker.size(), kFontMarker) == 0;
}

// Swaps the ending: "arial.fontdef" becomes "arial.clip". The name must have passed
// isFontMarker().
std::string fontEntryOf(const std::string& marker) {
    return marker.substr(0, marker.size() - kFontMarker.size()) + "clip";
}

}  // namespace

std::deque<AssetQue> AssetLibrary::_remoteAssetQue;
// Stays true while a request's callback runs, so a bundle asked for from inside one is queued and
// picked up afterwards.
bool AssetLibrary::_loadingNow = false;
AssetLibrary::Callback AssetLibrary::_returnSuccessFunction;
AssetLibrary::Callback AssetLibrary::_returnFailFunction;
// Kept so that reset() can cancel a read that is still waiting.
platform::runtime::LoopHandle AssetLibrary::_bundleLoader;
// A name registered again replaces the earlier asset here, while _assetNames below keeps both
// mentions.
std::map<std::string, std::shared_ptr<const AssetType>> AssetLibrary::_classes;
std::vector<std::string> AssetLibrary::_assetNames;

void AssetLibrary::loadAssetBundle(const std::string& filePath, Callback successFunction,
                                   Callback failFunction) {
    _remoteAssetQue.push_back({filePath, std::move(successFunction), std::move(failFunction)});
    if (_loadingNow)
        return;
    _loadingNow = true;
    // Nothing was loading, so the queue held no other request and its front is the one just added.
    auto next = std::move(_remoteAssetQue.front());
    _remoteAssetQue.pop_front();
    loadNextAssetBundle(std::move(next));
}

void AssetLibrary::loadNextAssetBundle(AssetQue request) {
    _returnSuccessFunction = std::move(request.successFunction);
    _returnFailFunction = std::move(request.failFunction);
    auto* loop = platform::runtime::RunLoop::current();
    // Without a loop there is no later turn to read on, so the request fails at once.
    if (!loop) {
        failed("no run loop to read " + request.filePath);
        return;
    }
    // Reading ends on a later turn, as a file read by a loader would.
    _bundleLoader = loop->callLater(0, [path = request.filePath] { readBundle(path); });
}

// Each way out goes through failed() or onBundleLoaded(); a plain return would leave _loadingNow
// set and the queue stuck.
void AssetLibrary::readBundle(const std::string& filePath) {
    // Bundle names come from the build settings and from servers: only a plain name may
    // reach a path.
    if (!platform::storage::isPlainName(filePath)) {
        failed("refused the bundle name \"" + filePath + "\": not a plain file name");
        return;
    }
    const std::string address = FileStorage::getFilePath(filePath);
    const auto bytes = platform::storage::Files::readBytes(address);
    if (!bytes) {
        failed("cannot read the bundle " + filePath);
        return;
    }
    std::string error;
    auto bundle = Bundle::parse(*bytes, &error);
    if (!bundle) {
        failed("the file " + filePath + " is not a valid asset bundle (" + error + ")");
        return;
    }
    onBundleLoaded(*bundle);
}

void AssetLibrary::onBundleLoaded(const Bundle& bundle) {
    std::vector<std::string> fonts;
    for (const auto& entry : bundle.entries()) {
        QMGameWrapper::debug("Registering " + entry.name);
        if (isFontMarker(entry.name))
            fonts.push_back(fontEntryOf(entry.name));
        _assetNames.push_back(entry.name);
        _classes[entry.name] = std::make_shared<const AssetType>(entry.name, entry.bytes);
    }
    // A second pass, because a font's entry may come after its marker in the bundle. The lookup
    // covers all registered assets, so an entry from an earlier bundle serves too. A missing font
    // is logged and does not fail the bundle.
    for (const auto& font : fonts) {
        auto asset = _classes.find(font);
        if (asset == _classes.end()) {
            Log::debug("AssetLibrary: the font " + font + " that the bundle announces is missing");
            continue;
        }
        platform::classic::text::FontLibrary::instance().addBytes(font, asset->second->bytes());
    }
    // Moved into a local before it runs, so that a callback which calls reset() does not destroy
    // the function being executed. The unused failure callback is dropped first, releasing what it
    // captured.
    auto success = std::move(_returnSuccessFunction);
    _returnFailFunction = nullptr;
    if (success)
        success();
    startNextOrIdle();
}

// The counterpart of onBundleLoaded(): one bad bundle does not hold up those queued behind it.
void AssetLibrary::failed(const std::string& why) {
    Log::debug("AssetLibrary: " + why);
    QMGameWrapper::debug("AssetLibrary: " + why);
    auto fail = std::move(_returnFailFunction);
    _returnSuccessFunction = nullptr;
    if (fail)
        fail();
    startNextOrIdle();
}

void AssetLibrary::startNextOrIdle() {
    if (_remoteAssetQue.empty()) {
        _loadingNow = false;
        return;
    }
    auto next = std::move(_remoteAssetQue.front());
    _remoteAssetQue.pop_front();
    loadNextAssetBundle(std::move(next));
}

std::optional<AssetInstance> AssetLibrary::getInstance(const std::string& name) {
    auto asset = _classes.find(name);
    if (asset == _classes.end())
        return std::nullopt;
    return asset->second->instantiate();
}

std::optional<std::string> AssetLibrary::getText(const std::string& name) {
    auto instance = getInstance(name);
    // The text is moved out of an instance made for this call alone, so the registered asset keeps
    // its own. An instance of another kind gives nothing.
    if (auto* text = instance ? std::get_if<std::string>(&*instance) : nullptr)
        return std::move(*text);
    return std::nullopt;
}

std::shared_ptr<platform::classic::ImageNode> AssetLibrary::getPicture(const std::string& name) {
    auto instance = getInstance(name);
    if (auto* picture = instance
                            ? std::get_if<std::shared_ptr<platform::classic::ImageNode>>(&*instance)
                            : nullptr)
        return *picture;
    return nullptr;
}

// Requests dropped here end without either callback. Fonts already handed to the FontLibrary are
// not withdrawn.
void AssetLibrary::reset() {
    _bundleLoader.cancel();
    _remoteAssetQue.clear();
    _loadingNow = false;
    _returnSuccessFunction = nullptr;
    _returnFailFunction = nullptr;
    _classes.clear();
    _assetNames.clear();
}

}  // namespace qmgamewrapper::overlays
