#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qmgamewrapper::advertbox {

/// One advert of the feed: its id (the data of the follow statistic), its picture and the link
/// a tap opens. Missing attributes read as empty texts.
struct AdvertEntry {
    std::string id;
    std::string imageUrl;
    std::string link;
};

/// The advert feed: a root element whose `advert` children, in order, are the adverts. An
/// advert without a picture, or whose link runs script or reaches local files, is skipped,
/// and only the first MAX_ADVERTS are kept.
struct AdvertFeed {
    /// More than a box ever rotates through.
    static constexpr size_t MAX_ADVERTS = 50;

    std::vector<AdvertEntry> adverts;
    /// What was left out of the feed or looks wrong in it, one text a log line.
    std::vector<std::string> notes;

    /// The feed in the text, or why it cannot be used: text that is not well-formed XML, or an
    /// advert whose picture is neither a web address the HTTP client may fetch nor a path of
    /// plain names inside the application folder.
    static std::optional<AdvertFeed> parse(const std::string& text, std::string* error);

    /// Whether a feed may name that picture.
    static bool isSafePicture(const std::string& imageUrl);
    /// An address for the HTTP client rather than a file of the application folder.
    static bool isWebAddress(const std::string& address);
};

}  // namespace qmgamewrapper::advertbox
