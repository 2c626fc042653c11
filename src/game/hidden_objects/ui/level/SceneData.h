#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

namespace hidden_objects::ui::level {

/// One placed object of a scene as the scene data file lists it, after the reading rules:
/// the name trimmed of blanks, the coordinates read as whole numbers.
struct SceneItemData {
    std::string name;
    std::string source;
    int x = 0;
    int y = 0;
    std::string type;
    bool multiLocation = false;
};

/// Reading game/sceneData.xml: scenes by name, their items in file order.
class SceneData {
public:
    /// The number of scene elements; 0 without a document.
    static int numScenes(const pugi::xml_document* doc);
    /// The items the level creates for the scene named by its index: the items of that
    /// scene in file order, without the background item and without the multi-location
    /// copies whose source names a location. A scene the file lacks yields no items, with
    /// one log line.
    static std::vector<SceneItemData> levelItems(const pugi::xml_document* doc, int sceneIndex);
    /// Removes runs of blanks (the space character only) at both ends.
    static std::string trim(const std::string& text);
    /// A whole number as the scene data writes it: a fraction is truncated, anything else
    /// that is not a number reads as 0.
    static int wholeNumber(const char* text);
};

}  // namespace hidden_objects::ui::level
