/*
 * Turns feed text into a bounded list of adverts plus notes for the log. A picture address that is
 * not allowed rejects the whole feed, while a missing picture or a refused link costs only that
 * one advert. A feed that parses may still hold no adverts, so callers must check for that
 * separately.
 */
#include "host/qmgamewrapper/advertbox/AdvertFeed.h"

#include <pugixml.hpp>

#include "platform/http/AddressPolicy.h"
#include "platform/http/LinkScheme.h"
#include "platform/storage/PlainName.h"

namespace qmgamewrapper::advertbox {

namespace {

// Checks each part between slashes: "ads/one.png" is tested as "ads" and then "one.png". A
// leading, trailing or doubled slash yields an empty part, which is tested too.
bool isPathOfPlainNames(const std::string& path) {
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash - start);
        if (!platform::storage::isPlainName(part))
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

}  // namespace

bool AdvertFeed::isWebAddress(const std::string& address) {
    return address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
}

bool AdvertFeed::isSafePicture(const std::string& imageUrl) {
    // An empty address is a blank advert, not an attack; it is skipped.
    if (imageUrl.empty())
        return true;
    if (isWebAddress(imageUrl))
        return !platform::http::AddressPolicy::refusal(imageUrl);
    return isPathOfPlainNames(imageUrl);
}

std::optional<AdvertFeed> AdvertFeed::parse(const std::string& text, std::string* error) {
    pugi::xml_document doc;
    const auto parsed = doc.load_string(text.c_str());
    if (!parsed || !doc.document_element()) {
        if (error)
            *error = std::string("not well-formed XML (") +
                     (parsed ? "no root element" : parsed.description()) + ")";
        return std::nullopt;
    }
    AdvertFeed feed;
    const auto root = doc.document_element();
    size_t listed = 0, blank = 0;
    // Only direct children of the root count; adverts nested deeper are not found.
    for (auto advert : root.children("advert")) {
        AdvertEntry entry{advert.attribute("id").value(), advert.attribute("imageUrl").value(),
                          advert.attribute("link").value()};
        // This comes before the cap, so a refused picture rejects the feed even in an advert past
        // MAX_ADVERTS.
        if (!isSafePicture(entry.imageUrl)) {
            if (error)
                *error = "an advert names a picture outside the allowed places";
            return std::nullopt;
        }
        ++listed;
        if (entry.imageUrl.empty())
            ++blank;
        else if (auto scheme = platform::http::refusedLinkScheme(entry.link))
            feed.notes.push_back("advert \"" + entry.id + "\" links to a \"" + *scheme +
                                 ":\" address; it is skipped");
        else if (feed.adverts.size() < MAX_ADVERTS)
            feed.adverts.push_back(std::move(entry));
    }
    if (blank > 0)
        feed.notes.push_back("skipped " + std::to_string(blank) + " advert(s) without a picture");
    // Blank adverts do not count here: 60 listed with 4 blank are reported as 56.
    if (listed - blank > MAX_ADVERTS)
        feed.notes.push_back("the feed holds " + std::to_string(listed - blank) +
                             " adverts; the first " + std::to_string(MAX_ADVERTS) + " are used");
    // A web page (a server's error page) parses too, but is no advert list.
    if (listed == 0 && root.first_child())
        feed.notes.push_back(std::string("the feed holds no advert: its root element is <") +
                             root.name() + ">");
    return feed;
}

}  // namespace qmgamewrapper::advertbox
