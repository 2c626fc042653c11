/*
 * Turns the descriptor's XML into plain maps of strings with pugixml. load() reads the file and
 * hands its text to parse(), which walks the elements by local name and copies what it needs, so
 * nothing refers to the XML document afterwards. A missing element gives empty values; only
 * malformed XML or a missing application element makes parsing fail.
 */
#include "platform/runtime/ApplicationDescriptor.h"

#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "platform/runtime/Log.h"

namespace platform::runtime {

namespace {
std::optional<std::string> lookup(const std::map<std::string, std::string>& m,
                                  const std::string& key) {
    auto it = m.find(key);
    if (it == m.end())
        return std::nullopt;
    return it->second;
}

// Descriptors may carry an XML namespace prefix; elements are matched by local name.
std::string localName(const pugi::xml_node& n) {
    // A prefix ends at the first colon: "a:id" gives "id", and a plain "id" is returned whole.
    std::string name = n.name();
    auto colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// Looks at direct children only and returns the first match, so a repeated element further down is
// ignored.
pugi::xml_node child(const pugi::xml_node& parent, const std::string& name) {
    for (auto c : parent.children())
        if (c.type() == pugi::node_element && localName(c) == name)
            return c;
    // A null node can still be queried in pugixml: its text is empty and it has no children, which
    // lets parse() chain calls without checks.
    return {};
}
}  // namespace

std::optional<std::string> ApplicationDescriptor::windowSetting(const std::string& name) const {
    return lookup(initialWindow, name);
}

std::optional<std::string> ApplicationDescriptor::buildSetting(const std::string& key) const {
    return lookup(buildSettings, key);
}

std::optional<ApplicationDescriptor> ApplicationDescriptor::parse(const std::string& xml,
                                                                  std::string* error) {
    pugi::xml_document doc;
    auto result = doc.load_string(xml.c_str());
    if (!result) {
        if (error)
            *error = result.description();
        return std::nullopt;
    }
    auto app = child(doc, "application");
    if (!app) {
        if (error)
            *error = "no application element";
        return std::nullopt;
    }
    ApplicationDescriptor d;
    d.id = child(app, "id").text().as_string();
    for (auto s : child(app, "initialWindow").children())
        if (s.type() == pugi::node_element)
            d.initialWindow[localName(s)] = s.text().as_string();
    for (auto t : child(app, "description").children()) {
        if (t.type() != pugi::node_element || localName(t) != "text")
            continue;
        // The attribute is the key and the element's text the value: lang="K" around "5" stores K
        // = "5". Without the attribute the key is empty and the element is skipped.
        std::string key = t.attribute("lang").as_string();
        // A later duplicate key does not replace the first one.
        if (!key.empty())
            d.buildSettings.emplace(key, t.text().as_string());
    }
    return d;
}

ApplicationDescriptor ApplicationDescriptor::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::debug("Application descriptor missing: " + file.string());
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // An empty file ends up here too: it has no document element, so parsing fails and the reason
    // is logged.
    auto d = parse(text.str(), &error);
    if (!d) {
        Log::debug("Application descriptor unreadable (" + error + "): " + file.string());
        return {};
    }
    return *d;
}

}  // namespace platform::runtime
