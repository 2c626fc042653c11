#include "host/qmgamewrapper/contexts/DirectLinks.h"

#include <pugixml.hpp>

namespace qmgamewrapper::contexts {

std::optional<std::vector<urlHandlers::AppPurchasePageLinks>> DirectLinks::read(
    const std::string& xml, const std::string& platformName) {
    pugi::xml_document doc;
    // The file may begin with a byte-order mark, which the parser takes in its stride.
    if (!doc.load_buffer(xml.data(), xml.size()) || !doc.document_element())
        return std::nullopt;
    std::vector<urlHandlers::AppPurchasePageLinks> links;
    for (auto link : doc.document_element().child(platformName.c_str()).children("link"))
        links.push_back({link.attribute("name").value(), link.attribute("uri").value()});
    return links;
}

}  // namespace qmgamewrapper::contexts
