#include "host/qmgamewrapper/advertbox/AdvertFeed.h"

#include <pugixml.hpp>

#include "platform/http/AddressPolicy.h"
#include "platform/storage/PlainName.h"

namespace qmgamewrapper::advertbox {

namespace {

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
    // An empty address is a blank advert, not an attack.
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
    for (auto advert : doc.document_element().children("advert")) {
        AdvertEntry entry{advert.attribute("id").value(), advert.attribute("imageUrl").value(),
                          advert.attribute("link").value()};
        if (!isSafePicture(entry.imageUrl)) {
            if (error)
                *error = "an advert names a picture outside the allowed places";
            return std::nullopt;
        }
        feed.adverts.push_back(std::move(entry));
    }
    return feed;
}

}  // namespace qmgamewrapper::advertbox
