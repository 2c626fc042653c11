/*
 * Builds small scene trees as nested records and checks how a slash-separated path picks a box in
 * them. The first test hands one tree straight to the search. The second registers two trees as
 * probes and searches across them until their handles are cancelled. Each a and item in the sample
 * tree has its own x, so the x of a result tells which of several boxes with the same name was
 * found.
 */
#include "platform/runtime/SceneQuery.h"

#include <gtest/gtest.h>

#include "platform/runtime/SceneProbe.h"

using namespace platform::runtime;
using platform::value::List;
using platform::value::Value;

namespace {
Value node(const std::string& name, bool visible, List children = {}, double x = 0) {
    auto n = Value::record();
    n.set("class", "test::Box");
    n.set("name", name);
    auto b = Value::record();
    b.set("x", x);
    b.set("y", 0.0);
    b.set("width", 10.0);
    b.set("height", 10.0);
    n.set("bounds", b);
    n.set("visible", visible);
    n.set("children", Value(std::move(children)));
    return n;
}

// root
// ├── a (x 1)
// │   └── item (x 2)
// ├── b (hidden)
// │   └── a (x 3)
// │       └── item (x 4)
// └── item (x 5)
Value tree() {
    return node("root", true,
                {node("a", true, {node("item", true, {}, 2)}, 1),
                 node("b", false, {node("a", true, {node("item", true, {}, 4)}, 3)}),
                 node("item", true, {}, 5)});
}

// A probe that returns a fixed tree from dump, so the lookup by registration can be tested without
// a real scene.
struct Tree : SceneProbe {
    Value root;
    explicit Tree(Value r) : root(std::move(r)) {}
    Value dump() const override { return root; }
};
}  // namespace

TEST(SceneQuery, FindsFirstMatchInTreeOrderWithShownVisibility) {
    struct Case {
        const char* path;
        double x;
        bool visible;
    };
    // A parent comes before its children and siblings go in list order, so "item" gives x 2, not
    // 5. Steps may skip levels: "b/item" reaches x 4 although an a lies between. A box under the
    // hidden b is reported as not visible even though its own flag is true, and extra slashes are
    // ignored.
    const Case cases[] = {
        {"item", 2, true},      {"a", 1, true},       {"a/item", 2, true},
        {"b/a/item", 4, false}, {"b/item", 4, false}, {"root/b/a", 3, false},
        {"/a//item/", 2, true},
    };
    for (const auto& c : cases) {
        auto found = SceneQuery::findIn(tree(), c.path);
        ASSERT_TRUE(found) << c.path;
        EXPECT_EQ(found->x, c.x) << c.path;
        EXPECT_EQ(found->visible, c.visible) << c.path;
        EXPECT_EQ(found->className, "test::Box");
    }
    // Paths with no names in them find nothing, and neither do names in the wrong order: item has
    // no a below it, and b is a sibling of a.
    for (const char* missing : {"", "/", "nothing", "item/a", "a/b"})
        EXPECT_FALSE(SceneQuery::findIn(tree(), missing)) << missing;
}

TEST(SceneQuery, SearchesRegisteredTreesInOrderUntilRemoved) {
    Tree lower(node("stage", true, {node("shared", true, {}, 1)}));
    Tree upper(node("overlay", true, {node("shared", true, {}, 2), node("panel", true)}));
    auto h1 = SceneProbe::add("gpu", lower);
    auto h2 = SceneProbe::add("classic", upper);

    // Both trees hold a "shared" box. The tree added first wins, so the result has x 1 rather than
    // 2.
    auto shared = SceneQuery::find("shared");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->tree, "gpu");
    EXPECT_EQ(shared->x, 1);
    EXPECT_EQ(SceneQuery::find("panel")->tree, "classic");
    auto all = SceneQuery::dumpAll();
    EXPECT_EQ(all["gpu"]["name"].asText(), "stage");
    EXPECT_EQ(all["classic"]["name"].asText(), "overlay");

    h2.cancel();
    EXPECT_FALSE(SceneQuery::find("panel"));
    h1.cancel();
    EXPECT_TRUE(SceneProbe::all().empty());
}
