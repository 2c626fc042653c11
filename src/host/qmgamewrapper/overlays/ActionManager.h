#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qmgamewrapper::overlays {

/// The action language of the promotion overlays: texts from their files name actions, which
/// run the handlers other parts of the host registered under those names. Nothing else can
/// run: an action that no part registered is refused with a log line.
///
/// An action text is calls joined by ";", each a name and its arguments joined by ","; there
/// is no quoting, blanks belong to their field and empty fields stay fields.
class ActionManager {
public:
    using Arguments = std::vector<std::string>;
    /// A handler; it is told apart from others by its address, so one made once can be
    /// registered and unregistered again.
    using Handler = std::shared_ptr<const std::function<void(const Arguments&)>>;

    /// The reserved name whose handlers hear every call that has no handler of its own.
    static constexpr const char* DEFAULT = "DEFAULT";
    /// Calls nest (a menu's entry actions show menus); a file whose actions keep calling
    /// one another stops at this depth instead of exhausting the stack.
    static constexpr int MAX_DEPTH = 32;
    /// Calls one outermost action text may make in all, nested ones included, so that
    /// actions that fan out stop too.
    static constexpr int MAX_CALLS = 1000;

    static Handler handler(std::function<void(const Arguments&)> fn);

    /// Appends the handler to the name's list; the same handler may stand more than once.
    static void registerAction(const std::string& name, const Handler& handler);
    /// Removes the first entry of the handler from the name's list, when there is one.
    static void unregisterAction(const std::string& name, const Handler& handler);
    /// Drops every registration, the default handlers too.
    static void clear();
    /// Runs an action text; when it returns, every handler it reached has finished.
    static void doAction(const std::string& text);

private:
    static void runCall(const std::string& call);

    static std::map<std::string, std::vector<Handler>> registry_;
    static int depth_;
    static int calls_;
};

}  // namespace qmgamewrapper::overlays
