#pragma once

#include <memory>
#include <string>

#include "platform/media/PixelBuffer.h"

namespace qmgamewrapper::sharing {

/// Shares a text, or a picture with a text and the app's store link, through the device's
/// share sheet by way of the sharing extension. Whether the player completes the share is
/// not reported back; a share that cannot start answers false, with a log line.
class SharingManager {
public:
    static constexpr const char* EXTENSION_ID = "com.quillmarsh.sharing";
    static constexpr const char* CONTEXT_TYPE = "Sharing";
    static constexpr const char* IMAGE_FILE = "documents:/image_for_share.jpg";
    static constexpr int JPEG_QUALITY = 70;
    static constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=";
    static constexpr const char* LINK_INTRO = " Play for free - ";
    static constexpr const char* REFERRER = "&referrer=utm_source%3DshareImage";

    /// Makes the one instance (the host's start-up does, once).
    static SharingManager& getInstance();
    static void shutdown();

    /// Hands the title and the message to the extension's text share.
    static bool shareText(const std::string& title, const std::string& message);
    /// Saves the picture as a JPEG in the documents folder, replacing the last one, and
    /// shares it with the message and the app's store link.
    static bool shareImage(const platform::media::PixelBuffer& imageData, const std::string& title,
                           const std::string& message);
    /// " Play for free - " and the app's Google Play page, whatever the store of the build.
    static std::string linkText();

    SharingManager(const SharingManager&) = delete;
    SharingManager& operator=(const SharingManager&) = delete;

private:
    SharingManager() = default;

    static std::unique_ptr<SharingManager> INSTANCE;
};

}  // namespace qmgamewrapper::sharing
