/*
 * Passes texts and pictures to the sharing extension. A picture is encoded as JPEG, written to one
 * fixed file and handed over as a path, with the store link added to the message; the first step
 * that fails ends the share with false. The share functions are static and use the extension slot
 * rather than the instance, so they do not need getInstance to have run.
 */
#include "host/qmgamewrapper/sharing/SharingManager.h"

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "platform/ext/ContextSlot.h"
#include "platform/http/PercentEncoding.h"
#include "platform/media/ImageEncoder.h"
#include "platform/storage/FileAddress.h"
#include "platform/storage/Files.h"

namespace qmgamewrapper::sharing {

std::unique_ptr<SharingManager> SharingManager::INSTANCE;

namespace {

void debug(const std::string& line) {
    QMGameWrapper::debug(line);
}

// One slot serves both kinds of share; it is constructed on the first share, not at program start.
platform::ext::ContextSlot& slot() {
    static platform::ext::ContextSlot shared(SharingManager::EXTENSION_ID,
                                             SharingManager::CONTEXT_TYPE);
    return shared;
}

/// Calls the extension; false, with a log line, when it is missing or the call fails.
template <typename... Args>
bool share(const std::string& functionName, Args&&... args) {
    auto* context = slot().get();
    if (!context) {
        debug("SharingManager: no sharing extension; nothing is shared");
        return false;
    }
    auto result = context->call(functionName, std::forward<Args>(args)...);
    if (!result.ok()) {
        debug("SharingManager: " + functionName + " failed: " + *result.error);
        return false;
    }
    return true;
}

}  // namespace

SharingManager& SharingManager::getInstance() {
    if (!INSTANCE)
        INSTANCE.reset(new SharingManager());
    return *INSTANCE;
}

void SharingManager::shutdown() {
    INSTANCE.reset();
}

// The text begins with a space, so it can be appended straight to a message. A prefix "air." and
// an id "a&b" give the id value "air.a%26b", and the referrer parameter follows it.
std::string SharingManager::linkText() {
    // The id goes into a link: encoded, it stays the value of `id` whatever it holds.
    return LINK_INTRO + std::string(STORE_PAGE) +
           platform::http::percentEncode(ALSettings::packagePrefix + ALSettings::applicationId) +
           REFERRER;
}

bool SharingManager::shareText(const std::string& title, const std::string& message) {
    return share("shareText", title, message);
}

bool SharingManager::shareImage(const platform::media::PixelBuffer& imageData,
                                const std::string& title, const std::string& message) {
    debug("SharingManager: shareImage title: " + title);
    // Tracked before encoding and saving, so the event counts attempts, including those that fail
    // later.
    tracking::TrackingManager::trackCustomEvent("shareImage");
    auto bytes = platform::media::ImageEncoder::jpeg(imageData, JPEG_QUALITY);
    if (bytes.empty()) {
        debug("SharingManager: the picture cannot be encoded; nothing is shared");
        return false;
    }
    if (!platform::storage::Files::write(IMAGE_FILE, bytes)) {
        debug("SharingManager: the picture cannot be saved; nothing is shared");
        return false;
    }
    // The extension receives a file path, not the "documents:" address. The parse result is used
    // unchecked, so IMAGE_FILE must remain an address that parses.
    const std::string file = platform::storage::FileAddress::parse(IMAGE_FILE)->path().string();
    debug("SharingManager: file save complete.  Getting ready to share.");
    if (!share("shareFile", file, title, message + linkText()))
        return false;
    debug("Share Complete.");
    return true;
}

}  // namespace qmgamewrapper::sharing
