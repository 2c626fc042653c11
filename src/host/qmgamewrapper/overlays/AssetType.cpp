/*
 * Keeps the raw bytes of one bundled asset and turns them into a new text, picture node or byte
 * copy on request. The kind is settled from the name at construction, and instantiate() branches
 * on it. Pictures go through decoded(), which fills a mutable cache on first use, so a const call
 * can still write to the object.
 */
#include "host/qmgamewrapper/overlays/AssetType.h"

#include <algorithm>
#include <cctype>

#include "platform/classic/Canvas.h"
#include "platform/classic/ImageNode.h"
#include "platform/media/ImageDecoder.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::overlays {

namespace {

// The name is taken by value because it is lowercased in place. The suffix is not, so callers must
// pass it in lower case: "Menu.XML" then matches ".xml".
bool endsWith(std::string name, const std::string& suffix) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return name.size() >= suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

AssetType::Kind kindOf(const std::string& name) {
    if (endsWith(name, ".xml"))
        return AssetType::Kind::Text;
    if (endsWith(name, ".png") || endsWith(name, ".jpg") || endsWith(name, ".jpeg"))
        return AssetType::Kind::Picture;
    return AssetType::Kind::Bytes;
}

std::string textWithoutByteOrderMark(const std::vector<uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

}  // namespace

// kind_ is worked out from name_, not from the parameter, which has been moved from by then. This
// relies on name_ being declared before kind_.
AssetType::AssetType(std::string name, std::vector<uint8_t> bytes)
    : name_(std::move(name)), kind_(kindOf(name_)), bytes_(std::move(bytes)) {}

std::shared_ptr<const platform::classic::Canvas> AssetType::decoded() const {
    // A failure is remembered as well: canvas_ stays null and the flag returns it at once, so a
    // broken picture is decoded and logged a single time.
    if (canvas_ || decodeFailed_)
        return canvas_;
    auto result = platform::media::ImageDecoder::decode(bytes_);
    if (!result.ok()) {
        decodeFailed_ = true;
        platform::runtime::Log::debug("AssetLibrary: the picture " + name_ +
                                      " does not decode: " + result.error);
        return nullptr;
    }
    canvas_ = std::make_shared<const platform::classic::Canvas>(std::move(*result.picture));
    return canvas_;
}

std::optional<AssetInstance> AssetType::instantiate() const {
    switch (kind_) {
        case Kind::Text:
            return textWithoutByteOrderMark(bytes_);
        case Kind::Picture:
            if (auto canvas = decoded())
                return std::make_shared<platform::classic::ImageNode>(canvas, true);
            return std::nullopt;
        case Kind::Bytes:
            return bytes_;
    }
    return std::nullopt;
}

}  // namespace qmgamewrapper::overlays
