/*
 * Writes an XML file with one story per scene plan. Each text joins the scene's title, one object
 * hidden in it and a fun fact, and is stored under the plan's own index, so the order of the plans
 * sets only the order of the elements.
 */
#include "StoryFile.h"

#include <cctype>

#include "XmlFile.h"

namespace contentgen {

namespace {

// One fun fact per level; the story line names the scene and one object hidden in it.
constexpr const char* kFacts[] = {
    "Honey never spoils: pots of it thousands of years old have been found still good to eat.",
    "A sunflower head is made of hundreds of tiny flowers packed in spirals.",
    "The teapot came to Europe from China in the seventeenth century, together with tea.",
    "Some libraries chained their books to the shelves, because books were so precious.",
    "A seashell does not grow by adding new shells: the animal widens the one it has.",
    "The first screwdrivers were made for armour and guns, long before screws held furniture.",
    "Owls cannot move their eyes, so they turn their heads instead, very far round.",
    "A violin is built from more than seventy pieces of wood.",
    "Teddy bears are named after a president who refused to shoot a tied-up bear.",
    "Lighthouses each flash their own pattern, so sailors can tell them apart at night.",
    "The yo-yo is one of the oldest toys in the world; the ancient Greeks played with it.",
    "No two snowflakes have been found alike, yet all of them have six sides.",
};

}  // namespace

void StoryFile::write(const std::vector<ScenePlan>& plans, const std::filesystem::path& file) {
    pugi::xml_document doc;
    auto root = doc.append_child("stories");
    for (const auto& plan : plans) {
        std::string hidden;
        // There is no break, so with several such items the last one in the plan is named.
        for (const auto& item : plan.items)
            if (item.type == "always")
                hidden = item.regionName();
        // The name lands in the middle of a sentence, so its first letter is lowered. The test is
        // needed because a plan without such an item leaves the string empty.
        if (!hidden.empty())
            hidden[0] = static_cast<char>(std::tolower(hidden[0]));
        // The fact is picked by index modulo twelve, the same way as the scene style, so the two
        // lists must keep the same length and order for a fact to suit its scene.
        std::string text = "Welcome to " + plan.style.title +
                           ". Somebody has lost a few things here, and the " + hidden +
                           " is surely among them. Look closely!\n\nDid you know? " +
                           kFacts[static_cast<size_t>(plan.index) % std::size(kFacts)];
        auto story = root.append_child("story");
        story.append_attribute("level") = std::to_string(plan.index).c_str();
        // CDATA keeps the line breaks and characters such as & as they are, without escapes.
        story.append_child("content").append_child(pugi::node_cdata).set_value(text.c_str());
    }
    saveXml(doc, file);
}

}  // namespace contentgen
