/*
 * Parses XML text, finds one platform's element under the root and copies out its links after a
 * check of their schemes. Unusable XML ends the whole read, while a refused link costs only that
 * entry.
 */
#include "host/qmgamewrapper/contexts/DirectLinks.h"

#include <pugixml.hpp>

#include "platform/http/LinkScheme.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::contexts {

using platform::runtime::Log;

std::optional<std::vector<urlHandlers::AppPurchasePageLinks>> DirectLinks::read(
    const std::string& xml, const std::string& platformName) {
    pugi::xml_document doc;
    // The file may begin with a byte-order mark, which the parser takes in its stride.
    const auto parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed || !doc.document_element()) {
        // Emptiness is tested first so that it gets its own wording instead of the parser's.
        Log::debug(std::string("directLinks.xml: ") +
                   (xml.empty() ? "the file is empty"
                    : parsed    ? "the file has no root element"
                             : "not well-formed XML (" + std::string(parsed.description()) + ")") +
                   "; no store links");
        return std::nullopt;
    }
    std::vector<urlHandlers::AppPurchasePageLinks> links;
    // A missing platform element yields a null node without children, so the loop is skipped and
    // the list stays empty.
    for (auto link : doc.document_element().child(platformName.c_str()).children("link")) {
        // A missing attribute reads as an empty string. Both values are copied, since the document
        // is gone after the return.
        const std::string name = link.attribute("name").value();
        const std::string uri = link.attribute("uri").value();
        if (auto scheme = platform::http::refusedLinkScheme(uri)) {
            Log::debug("directLinks.xml: the link of \"" + name + "\" is a \"" + *scheme +
                       ":\" link; it is left out");
            continue;
        }
        links.push_back({name, uri});
    }
    return links;
}

}  // namespace qmgamewrapper::contexts
