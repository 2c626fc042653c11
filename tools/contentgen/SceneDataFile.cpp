/*
 * Copies the plans into one XML tree and saves it, keeping the order of scenes and items because
 * item order is drawing order. Names and types are written untrimmed, and sizes, rotation and tint
 * are left out.
 */
#include "SceneDataFile.h"

#include "XmlFile.h"

namespace contentgen {

void SceneDataFile::write(const std::vector<ScenePlan>& plans, const std::filesystem::path& file) {
    pugi::xml_document doc;
    auto scenes = doc.append_child("scenes");
    for (const auto& plan : plans) {
        auto scene = scenes.append_child("scene");
        // pugixml copies the text, so the temporary string may end with this statement.
        scene.append_attribute("name") = std::to_string(plan.index).c_str();
        for (const auto& item : plan.items) {
            auto e = scene.append_child("item");
            e.append_attribute("name") = item.name.c_str();
            e.append_attribute("source") = item.source.c_str();
            e.append_attribute("x") = item.x;
            e.append_attribute("y") = item.y;
            e.append_attribute("type") = item.type.c_str();
            if (item.multiLocation)
                e.append_attribute("multiLocation") = "true";
        }
    }
    saveXml(doc, file);
}

}  // namespace contentgen
