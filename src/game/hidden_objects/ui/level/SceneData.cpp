/*
 * Turns one scene of the XML document into the list of items a level creates. levelItems finds the
 * scene by its name, filters its items and reads their fields through trim and coordinate. Bad
 * data is logged and replaced by a usable value instead of stopping the load.
 */
#include "game/hidden_objects/ui/level/SceneData.h"

#include <cstdlib>

#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/runtime/Log.h"

namespace hidden_objects::ui::level {

namespace {
constexpr const char* kBackgroundItem = "Background_back";

/// A coordinate of an item; a text that is no plain number is said, and read as before.
int coordinate(const pugi::xml_node& item, const char* key, const std::string& scene) {
    const char* text = item.attribute(key).as_string();
    char* end = nullptr;
    std::strtod(text, &end);
    // Logs text with no number at the start or with anything left after it: "12px" is reported and
    // reads as 12, "abc" as 0. An empty or absent attribute reads as 0 without a log line.
    if (*text && (end == text || *end != '\0'))
        platform::runtime::Log::debug("SceneData: [WARNING] scene '" + scene + "', item '" +
                                      item.attribute("name").as_string() + "': " + key + " \"" +
                                      text + "\" is not a number; it reads as " +
                                      std::to_string(SceneData::wholeNumber(text)));
    return SceneData::wholeNumber(text);
}
}  // namespace

int SceneData::numScenes(const pugi::xml_document* doc) {
    if (!doc)
        return 0;
    int n = 0;
    for ([[maybe_unused]] auto scene : doc->child("scenes").children("scene"))
        ++n;
    return n;
}

std::string SceneData::trim(const std::string& text) {
    auto begin = text.find_first_not_of(' ');
    // Text of blanks only, or empty text, has no first character to cut from.
    if (begin == std::string::npos)
        return {};
    auto end = text.find_last_not_of(' ');
    return text.substr(begin, end - begin + 1);
}

int SceneData::wholeNumber(const char* text) {
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text)
        return 0;
    return utils::toInt32(value);
}

std::vector<SceneItemData> SceneData::levelItems(const pugi::xml_document* doc, int sceneIndex) {
    std::vector<SceneItemData> items;
    const std::string name = std::to_string(sceneIndex);
    pugi::xml_node scene;
    if (doc)
        scene = doc->child("scenes").find_child_by_attribute("scene", "name", name.c_str());
    // A null document leaves the node empty and ends here too, so doc can be used freely below.
    if (!scene) {
        platform::runtime::Log::debug("SceneData: [WARNING] no scene named '" + name +
                                      "'; the level has no items");
        return items;
    }
    int named = 0;
    for (auto other : doc->child("scenes").children("scene"))
        named += name == other.attribute("name").as_string();
    if (named > 1)
        platform::runtime::Log::debug("SceneData: [WARNING] " + std::to_string(named) +
                                      " scenes are named '" + name + "'; the first is used");
    for (auto item : scene.children("item")) {
        SceneItemData data;
        data.name = trim(item.attribute("name").as_string());
        data.source = item.attribute("source").as_string();
        data.multiLocation = std::string(item.attribute("multiLocation").as_string()) == "true";
        // Both skips come before the coordinates are read, so dropped items cause no warnings
        // about them.
        if (data.multiLocation && data.source.find("location") != std::string::npos)
            continue;
        if (data.name == kBackgroundItem)
            continue;
        data.x = coordinate(item, "x", name);
        data.y = coordinate(item, "y", name);
        data.type = item.attribute("type").as_string();
        items.push_back(std::move(data));
    }
    return items;
}

}  // namespace hidden_objects::ui::level
