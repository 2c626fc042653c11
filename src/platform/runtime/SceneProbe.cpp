/*
 * Keeps the process-wide list of display trees open to probing: add appends an entry and returns a
 * handle that erases it by id, and all copies the list out in the order of adding.
 */
#include "platform/runtime/SceneProbe.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace platform::runtime {

namespace {
struct Registered {
    uint64_t id;
    std::string tree;
    // Not owned: the handle must be cancelled or dropped before the probe is destroyed, or all
    // would hand out a dangling pointer.
    SceneProbe* probe;
};

struct Registry {
    uint64_t nextId = 1;
    std::vector<Registered> entries;
};

// Shared with the handles, so a handle dropped during static destruction is harmless.
std::shared_ptr<Registry>& registry() {
    static auto r = std::make_shared<Registry>();
    return r;
}
}  // namespace

LoopHandle SceneProbe::add(std::string tree, SceneProbe& probe) {
    auto& r = registry();
    uint64_t id = r->nextId++;
    r->entries.push_back({id, std::move(tree), &probe});
    std::weak_ptr<Registry> weak = r;
    return LoopHandle([weak, id] {
        if (auto reg = weak.lock())
            std::erase_if(reg->entries, [id](const Registered& e) { return e.id == id; });
    });
}

std::vector<std::pair<std::string, SceneProbe*>> SceneProbe::all() {
    std::vector<std::pair<std::string, SceneProbe*>> out;
    for (const auto& e : registry()->entries)
        out.emplace_back(e.tree, e.probe);
    return out;
}

}  // namespace platform::runtime
