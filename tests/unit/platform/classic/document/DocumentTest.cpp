/*
 * Builds packed documents in memory and checks what Document::read makes of them: a tree of typed
 * nodes for good input, a refusal with a located reason for bad input. JSON goes through
 * description, which adds the stage and frame rate, and then through pack, which puts it first as
 * document.json, ahead of any further entries. Two tests at the end go around the JSON: one loads
 * by file address, the other packs and parses a bundle alone.
 */
#include "platform/classic/document/Document.h"

#include <gtest/gtest.h>

#include "../ClassicFixture.h"
#include "DocumentFixture.h"
#include "platform/classic/ImageNode.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/TextBox.h"
#include "platform/classic/document/ButtonNode.h"
#include "platform/classic/document/MovieNode.h"

using namespace platform::classic;
using namespace platform::classic::document;
using namespace document_test;
using nlohmann::json;

namespace {

class DocumentTest : public classic_test::ClassicTest {};

// Puts a picture, a shape, a text and a button into a group root and fetches each by name; the
// cast shows which node class its kind becomes. The movie kind has a test of its own below.
TEST_F(DocumentTest, ReadsEveryKindOfObjectWithItsNameAndTransform) {
    json root = {
        {"kind", "group"},
        {"children",
         json::array(
             {{{"kind", "picture"}, {"name", "pic"}, {"file", "a.png"}, {"x", 10}, {"y", 20}},
              {{"kind", "shape"},
               {"name", "panel"},
               {"shape", "roundRect"},
               {"width", 200},
               {"height", 100},
               {"radius", 12},
               {"fill", {{"gradient", "linear"}, {"colors", {"#102030", "#405060"}}}},
               {"line", {{"thickness", 2}, {"color", "#ffffff"}}},
               {"alpha", 0.5},
               {"rotation", 90}},
              {{"kind", "text"},
               {"name", "title"},
               {"text", "Hello"},
               {"font", "Lato"},
               {"size", 20},
               {"color", "#ff0000"},
               {"align", "center"},
               {"width", 150},
               {"height", 30},
               {"input", true}},
              {{"kind", "button"},
               {"name", "btn_go"},
               {"up", {{"kind", "shape"}, {"shape", "rect"}, {"width", 10}, {"height", 10}}},
               {"scaleX", 2},
               {"visible", false}}})}};
    std::string error;
    auto doc = Document::read(pack(description(root), {picture("a.png")}), &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->width, 400);
    EXPECT_EQ(doc->height, 300);
    EXPECT_EQ(doc->frameRate, 10);
    ASSERT_EQ(doc->root->numChildren(), 4);

    auto pic = std::dynamic_pointer_cast<ImageNode>(doc->root->getChildByName("pic"));
    ASSERT_TRUE(pic && pic->canvas());
    EXPECT_EQ(pic->canvas()->width(), 4);
    // The fixture paints with 0xff3366cc; getPixel gives the colour without the alpha byte.
    EXPECT_EQ(pic->canvas()->getPixel(0, 0), 0x3366ccu);
    EXPECT_EQ(pic->x(), 10);
    EXPECT_EQ(pic->y(), 20);

    auto panel = std::dynamic_pointer_cast<ShapeNode>(doc->root->getChildByName("panel"));
    ASSERT_TRUE(panel);
    EXPECT_NEAR(panel->contentBounds().width, 202, 0.01);  // the outline adds half its width
    EXPECT_EQ(panel->alpha(), 0.5);
    EXPECT_EQ(panel->rotation(), 90);

    auto title = std::dynamic_pointer_cast<TextBox>(doc->root->getChildByName("title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(title->defaultStyle().size, 20);
    EXPECT_EQ(title->defaultStyle().color, 0xff0000u);
    EXPECT_EQ(title->defaultStyle().align, text::TextAlign::Center);
    EXPECT_EQ(title->boxWidth(), 150);
    EXPECT_TRUE(title->isInput());

    auto button = std::dynamic_pointer_cast<ButtonNode>(doc->root->getChildByName("btn_go"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->buttonMode());
    EXPECT_FALSE(button->visible());
    EXPECT_EQ(button->scaleX(), 2);
    // The bundle stays reachable through the document after its picture has been decoded.
    EXPECT_TRUE(doc->files.find("a.png"));
}

// The movie names no frameRate of its own, so it takes the 10 of the description. Each frame shows
// one of the two groups, so frame 1 can be told from the result: a is visible and b hidden before
// any time passes.
TEST_F(DocumentTest, AMovieRootPlaysAtTheDocumentsFrameRate) {
    json root = {
        {"kind", "movie"},
        {"frames", {{{"show", {"a"}}}, {{"show", {"b"}}}}},
        {"children", {{{"kind", "group"}, {"name", "a"}}, {{"kind", "group"}, {"name", "b"}}}}};
    std::string error;
    auto doc = Document::read(pack(description(root)), &error);
    ASSERT_TRUE(doc) << error;
    auto movie = std::dynamic_pointer_cast<MovieNode>(doc->root);
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->frameRate(), 10);
    EXPECT_EQ(movie->currentFrame(), 1);
    EXPECT_TRUE(movie->getChildByName("a")->visible());
    EXPECT_FALSE(movie->getChildByName("b")->visible());
}

// Gives text as raw bytes, without Bundle::pack, for input that is no bundle at all.
std::vector<uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// The child lands at root/children/0, the path that the expected reasons spell out. json::array is
// explicit because a brace list around a single json value can be taken for that value instead of
// a list of one.
json withChild(json child) {
    return description({{"kind", "group"}, {"children", json::array({std::move(child)})}});
}

// Builds from the inside out, each round wrapping the tree so far in another group. A depth of 200
// gives 201 nested groups with the root, well past the limit of 64.
json deepTree(int depth) {
    json node = {{"kind", "group"}};
    for (int i = 0; i < depth; ++i)
        node = {{"kind", "group"}, {"children", json::array({node})}};
    return description(node);
}

TEST_F(DocumentTest, MalformedDocumentsAreRefusedWithAReasonThatNamesThePlace) {
    // A well-formed bundle; each broken copy below changes one thing, so the refusal can be traced
    // to it. The bare {} would be refused as a description, but the container has to fail first.
    auto raw = Bundle::pack({entry("document.json", "{}")});
    auto truncated = raw;
    truncated.resize(truncated.size() - 1);
    auto trailing = raw;
    trailing.push_back(0);
    auto hugeCount = raw;
    // Raises the entry count in the header far above what the few bytes after it can hold. The
    // reason must be the count itself, not an entry that runs past the end.
    hugeCount[8] = 0xff, hugeCount[9] = 0xff;
    json threeFrames = {{"kind", "movie"}, {"frames", {json::object(), json::object()}}};
    // The label is printed when a case fails, and the reason is a fragment that the error must
    // contain, often with the path of the bad value. Some values sit just beyond a rule, such as
    // frame 3 of a two-frame movie or a width of 0; 1e300 is a finite double, yet out of range as
    // a scale.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"no bytes", {}, "header"},
        {"another format", bytesOf("PK\3\4 this is a zip"), "header"},
        {"a truncated entry", truncated, "runs past the end"},
        {"bytes after the last entry", trailing, "left over"},
        {"a count past the limit", hugeCount, "count"},
        {"a name that leaves the bundle", Bundle::pack({entry("../escape", "x")}), "not plain"},
        {"a name in a folder", Bundle::pack({entry("a/b.png", "x")}), "not plain"},
        {"a name twice", Bundle::pack({entry("a", "x"), entry("a", "y")}), "twice"},
        {"no description", Bundle::pack({entry("a.png", "x")}), "no document.json"},
        {"a description that is not JSON", Bundle::pack({entry("document.json", "{oops")}),
         "not a JSON object"},
        {"another format name", pack({{"format", "x"}, {"version", 1}}), "format"},
        {"a stage of no size", pack([] {
             // Starts from a valid description and spoils one field, so no other check can be the
             // one that refuses it.
             auto d = description({{"kind", "group"}});
             d["width"] = 0;
             return d;
         }()),
         "width"},
        {"a frame rate of text", pack([] {
             auto d = description({{"kind", "group"}});
             d["frameRate"] = "fast";
             return d;
         }()),
         "frameRate"},
        {"no root",
         pack({{"format", "moss-lantern-document"}, {"version", 1}, {"width", 1}, {"height", 1}}),
         "root: is missing"},
        {"a root that is no container", pack(description({{"kind", "text"}})), "neither a group"},
        {"an unknown kind", pack(withChild({{"kind", "script"}})),
         "root/children/0/kind: \"script\" is no kind"},
        {"a bad colour", pack(withChild({{"kind", "shape"}, {"shape", "rect"}, {"fill", "red"}})),
         "root/children/0/fill: is not a colour"},
        {"a number of text", pack(withChild({{"kind", "group"}, {"x", "10"}})),
         "root/children/0/x: is not a number"},
        {"an infinite scale", pack(withChild({{"kind", "group"}, {"scaleX", 1e300}})),
         "out of range"},
        {"a missing picture", pack(withChild({{"kind", "picture"}, {"file", "gone.png"}})),
         "\"gone.png\" is not in the bundle"},
        {"a picture that does not decode",
         pack(withChild({{"kind", "picture"}, {"file", "a.png"}}), {entry("a.png", "not png")}),
         "is not a picture"},
        {"a button without its up look", pack(withChild({{"kind", "button"}})), "up: is missing"},
        {"an action to a frame past the end",
         pack(withChild({{"kind", "movie"},
                         {"frames", {json::object(), json::object()}},
                         {"actions", {{{"button", "b"}, {"gotoAndStop", 3}}}}})),
         "gotoAndStop: is neither a frame"},
        {"an action to an unknown label",
         pack(withChild({{"kind", "movie"},
                         {"frames", {json::object()}},
                         {"actions", {{{"button", "b"}, {"gotoAndStop", "end"}}}}})),
         "names no label"},
        {"a movie without frames", pack(withChild({{"kind", "movie"}})), "frames"},
        {"a tree too deep", pack(deepTree(200)), "deeper than 64"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a reason left by an earlier one cannot satisfy the
        // search. Both checks are non-fatal, and the table is run to its end.
        std::string error;
        EXPECT_FALSE(Document::read(c.bytes, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// The error for a missing file must contain its name. An address that climbs out with .. is
// refused as well, but the wording of that error is left open.
TEST_F(DocumentTest, LoadsFromAFileAddressAndNamesTheFileInItsComplaint) {
    std::string error;
    EXPECT_FALSE(Document::load("app:/no-such.clip", &error));
    EXPECT_NE(error.find("no-such.clip"), std::string::npos) << error;
    EXPECT_FALSE(Document::load("../outside.clip", &error));
}

// The names are packed in an order that sorting would change, and a.png has no bytes: an empty
// entry still counts and keeps its place. Looking up an unknown name gives a false result.
TEST_F(DocumentTest, BundlesKeepTheirEntriesInOrder) {
    auto bytes = Bundle::pack({entry("b.xml", "<b/>"), entry("a.png", ""), entry("c", "3")});
    std::string error;
    auto bundle = Bundle::parse(bytes, &error);
    ASSERT_TRUE(bundle) << error;
    ASSERT_EQ(bundle->entries().size(), 3u);
    EXPECT_EQ(bundle->entries()[0].name, "b.xml");
    EXPECT_EQ(bundle->entries()[1].name, "a.png");
    EXPECT_TRUE(bundle->entries()[1].bytes.empty());
    EXPECT_EQ(bundle->text("c"), "3");
    EXPECT_FALSE(bundle->find("d"));
}

}  // namespace
