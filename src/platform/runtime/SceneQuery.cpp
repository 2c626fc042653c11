/*
 * Resolves slash-separated paths against dumps of the registered scene trees. A path is split into
 * names, and each name is searched for below the node that matched the one before, with visibility
 * carried down along the way. The node reached last is either turned into a SceneObject or
 * returned as a piece of the dump. The searches over the registered trees dump one tree at a time,
 * in the order SceneProbe::all() gives them, and stop at the first match.
 */
#include "platform/runtime/SceneQuery.h"

#include <sstream>
#include <vector>

#include "platform/runtime/SceneProbe.h"

namespace platform::runtime {

namespace {
// Empty parts are dropped: "/a//b/" gives "a" and "b", while "" and "/" give nothing, which
// matchPath treats as no match.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    std::string part;
    while (std::getline(in, part, '/'))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

struct Match {
    const value::Value* node;
    bool visible;
};

// Depth first, parents before children, children bottom first: the order a reader of the
// dump sees them in. `shown` tells whether every ancestor of node is visible. A tree held
// in a value cannot loop.
std::optional<Match> firstNamed(const value::Value& node, const std::string& name, bool shown,
                                bool includeSelf) {
    // Hidden nodes are still searched and can be returned; a hidden ancestor only clears the flag
    // for what lies below it.
    bool visible = shown && node["visible"].asBool(true);
    if (includeSelf && node["name"].asText() == name)
        return Match{&node, visible};
    for (const auto& child : node["children"].list())
        if (auto m = firstNamed(child, name, visible, true))
            return m;
    return std::nullopt;
}
std::optional<Match> matchPath(const value::Value& root, const std::string& path) {
    auto parts = splitPath(path);
    if (parts.empty())
        return std::nullopt;
    std::optional<Match> at;
    // There is no backtracking: if only the second "a" in the tree has a "b" below it, "a/b" finds
    // nothing, because the search stays with the first "a".
    for (size_t i = 0; i < parts.size(); ++i) {
        // The root itself may match the first name. Later steps leave out the node they start
        // from, so "a/a" needs a second "a" below the first.
        at = i == 0 ? firstNamed(root, parts[0], true, true)
                    : firstNamed(*at->node, parts[i], at->visible, false);
        if (!at)
            return std::nullopt;
    }
    return at;
}
}  // namespace

std::optional<SceneObject> SceneQuery::findIn(const value::Value& root, const std::string& path) {
    auto at = matchPath(root, path);
    if (!at)
        return std::nullopt;
    const auto& n = *at->node;
    const auto& b = n["bounds"];
    return SceneObject{{},
                       n["class"].asText(),
                       n["name"].asText(),
                       b["x"].asNumber(),
                       b["y"].asNumber(),
                       b["width"].asNumber(),
                       b["height"].asNumber(),
                       at->visible,
                       n["touchable"].asBool(true)};
}

std::optional<SceneObject> SceneQuery::find(const std::string& path) {
    for (const auto& [tree, probe] : SceneProbe::all()) {
        if (auto found = findIn(probe->dump(), path)) {
            // findIn sees a single dump and cannot know its name, so the tree is filled in here.
            found->tree = tree;
            return found;
        }
    }
    return std::nullopt;
}

value::Value SceneQuery::dumpOf(const std::string& path) {
    for (const auto& [tree, probe] : SceneProbe::all()) {
        // The match points into this dump, so it has to stay alive until the node has been put
        // into the record.
        auto dump = probe->dump();
        if (auto at = matchPath(dump, path)) {
            auto out = value::Value::record();
            out.set(tree, *at->node);
            return out;
        }
    }
    return {};
}

value::Value SceneQuery::dumpAll() {
    auto out = value::Value::record();
    for (const auto& [tree, probe] : SceneProbe::all())
        out.set(tree, probe->dump());
    return out;
}

}  // namespace platform::runtime
