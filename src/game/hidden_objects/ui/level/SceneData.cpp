#include "game/hidden_objects/ui/level/SceneData.h"

#include <cstdlib>

#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/runtime/Log.h"

namespace hidden_objects::ui::level {

namespace {
constexpr const char* kBackgroundItem = "Background_back";
}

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
    if (!scene) {
        platform::runtime::Log::debug("SceneData: [WARNING] no scene named '" + name +
                                      "'; the level has no items");
        return items;
    }
    for (auto item : scene.children("item")) {
        SceneItemData data;
        data.name = trim(item.attribute("name").as_string());
        data.source = item.attribute("source").as_string();
        data.multiLocation = std::string(item.attribute("multiLocation").as_string()) == "true";
        if (data.multiLocation && data.source.find("location") != std::string::npos)
            continue;
        if (data.name == kBackgroundItem)
            continue;
        data.x = wholeNumber(item.attribute("x").as_string());
        data.y = wholeNumber(item.attribute("y").as_string());
        data.type = item.attribute("type").as_string();
        items.push_back(std::move(data));
    }
    return items;
}

}  // namespace hidden_objects::ui::level
