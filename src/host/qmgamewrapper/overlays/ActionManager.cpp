/*
 * Parses action texts and calls the handlers registered under their names. doAction() splits a
 * text at ";" and hands each single call to runCall(), which looks up the name and falls back to
 * the DEFAULT handlers. Handlers may call doAction() again, so a shared depth and a shared call
 * count bound what one outermost text can set off.
 */
#include "host/qmgamewrapper/overlays/ActionManager.h"

#include <algorithm>

#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/SplitText.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::overlays {

namespace {

void debugLine(const std::string& line) {
    QMGameWrapper::debug(line);
    platform::runtime::Log::debug("ActionManager: " + line);
}

/// Counts one level of nesting for as long as it lives.
struct Nesting {
    explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    int& depth_;
};

}  // namespace

std::map<std::string, std::vector<ActionManager::Handler>> ActionManager::registry_;
int ActionManager::depth_ = 0;
int ActionManager::calls_ = 0;

// Each call makes a new address, so wrapping the same function twice gives two different handlers;
// keep the result to unregister it later.
ActionManager::Handler ActionManager::handler(std::function<void(const Arguments&)> fn) {
    return std::make_shared<const std::function<void(const Arguments&)>>(std::move(fn));
}

void ActionManager::registerAction(const std::string& name, const Handler& handler) {
    if (handler)
        registry_[name].push_back(handler);
}

void ActionManager::unregisterAction(const std::string& name, const Handler& handler) {
    auto list = registry_.find(name);
    if (list == registry_.end())
        return;
    auto& handlers = list->second;
    if (auto at = std::find(handlers.begin(), handlers.end(), handler); at != handlers.end())
        handlers.erase(at);
}

void ActionManager::clear() {
    registry_.clear();
}

void ActionManager::doAction(const std::string& text) {
    // Only an outermost text resets the count; nested ones add to it.
    if (depth_ == 0)
        calls_ = 0;
    if (depth_ >= MAX_DEPTH) {
        debugLine("Actions nest deeper than " + std::to_string(MAX_DEPTH) +
                  "; not run: " + text.substr(0, 200));
        return;
    }
    Nesting nesting(depth_);
    if (text.find(';') == std::string::npos) {
        runCall(text);
        return;
    }
    // A list takes one level and its pieces another. When handlers keep running further lists, 16
    // such rounds fit into the 32 levels and the next is refused.
    for (const auto& piece : splitText(text, ';'))
        doAction(piece);
}

void ActionManager::runCall(const std::string& call) {
    if (++calls_ > MAX_CALLS) {
        // Logged for call 1001 alone, so that a runaway action does not flood the log.
        if (calls_ == MAX_CALLS + 1)
            debugLine("An action made more than " + std::to_string(MAX_CALLS) +
                      " calls; the rest are not run");
        return;
    }
    auto fields = splitText(call, ',');
    const std::string name = fields.front();
    fields.erase(fields.begin());
    // Handlers may register and unregister while they run; that affects later calls only.
    if (auto own = registry_.find(name); own != registry_.end() && !own->second.empty()) {
        // The copy keeps both the loop and the handlers valid when one of them changes the
        // registry.
        const auto handlers = own->second;
        for (const auto& h : handlers)
            (*h)(fields);
        return;
    }
    debugLine("Unhandled action: " + name);
    auto fallback = registry_.find(DEFAULT);
    if (fallback == registry_.end() || fallback->second.empty())
        return;
    debugLine("Passing to the default handler:");
    const auto handlers = fallback->second;
    // The default handlers get the unsplit call as one argument: "show,menu,2" arrives whole,
    // where a handler of "show" would get "menu" and "2".
    for (const auto& h : handlers)
        (*h)({call});
}

}  // namespace qmgamewrapper::overlays
