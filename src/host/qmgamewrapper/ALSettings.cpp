/*
 * Turns the application descriptor's XML into process-wide static state: a map of texts by key,
 * plus the application id and render mode. loadDescriptor hands the packaged file's text to
 * loadXML, which strips namespaces, parses and fills that state for the getters to look up. Until
 * a load has run, lookups give none and both strings are empty.
 */
#include "host/qmgamewrapper/ALSettings.h"

#include <pugixml.hpp>

#include "host/qmgamewrapper/SplitText.h"
#include "platform/runtime/ApplicationDescriptor.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"

namespace qmgamewrapper {

std::string ALSettings::applicationId;
std::string ALSettings::renderMode;

namespace {

// Built on the first call, so use during static initialisation works too.
std::map<std::string, std::string>& table() {
    static std::map<std::string, std::string> settings;
    return settings;
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Replaces every occurrence of `from` (compared without letter case) by `to`.
std::string replaceIgnoringCase(const std::string& text, const std::string& from,
                                const std::string& to) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        // The length test comes first so that text[i + k] stays inside the text. `from` must not
        // be empty: it would match without moving i.
        bool match = i + from.size() <= text.size();
        for (size_t k = 0; match && k < from.size(); ++k)
            match = lower(text[i + k]) == lower(from[k]);
        if (match) {
            out += to;
            i += from.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

std::string ALSettings::stripXMLNamespaces(const std::string& xml) {
    // Each pass works on the result of the one before: xmlns:aaa="u" becomes ns:aaa="u" and then
    // ns="u", while an element aaa:id becomes id.
    std::string text = replaceIgnoringCase(xml, "xmlns", "ns");
    text = replaceIgnoringCase(text, "ns:aaa", "ns");
    return replaceIgnoringCase(text, "aaa:", "");
}

void ALSettings::loadXML(const std::string& descriptor) {
    table().clear();
    applicationId.clear();
    renderMode.clear();
    pugi::xml_document doc;
    auto parsed = doc.load_string(stripXMLNamespaces(descriptor).c_str());
    if (!parsed) {
        platform::runtime::Log::debug(
            std::string("ALSettings: the application descriptor is not XML (") +
            parsed.description() + "); no build settings");
        return;
    }
    // An absent element gives a null pugixml node, whose children are null and whose text is
    // empty, so nothing here needs a check.
    auto app = doc.document_element();
    applicationId = app.child("id").text().get();
    // Store links, referrals and statistics carry the id; the build goes on without one.
    if (applicationId.find_first_not_of(" \t\r\n") == std::string::npos)
        platform::runtime::Log::debug(
            "ALSettings: the application descriptor gives no application id");
    renderMode = app.child("initialWindow").child("renderMode").text().get();
    for (auto text : app.child("description").children("text"))
        table()[text.attribute("lang").value()] = text.text().get();
}

void ALSettings::loadDescriptor() {
    auto text = platform::storage::Files::readText(
        std::string("app:/") + platform::runtime::ApplicationDescriptor::kFileName);
    loadXML(text.value_or(""));
}

std::optional<std::string> ALSettings::getSetting(const std::string& key) {
    auto it = table().find(key);
    if (it == table().end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> ALSettings::getSubSetting(const std::string& key,
                                                     const std::string& name) {
    auto value = getSetting(key);
    if (!value)
        return std::nullopt;
    // With "a,1;b,2" and the name b this gives "2". The first pair with the name decides: one
    // without a comma ends the search with none.
    for (const auto& pair : splitText(*value, ';')) {
        auto pieces = splitText(pair, ',');
        if (pieces[0] != name)
            continue;
        if (pieces.size() < 2)
            return std::nullopt;
        return pieces[1];
    }
    return std::nullopt;
}

const std::map<std::string, std::string>& ALSettings::settings() {
    return table();
}

}  // namespace qmgamewrapper
