/*
 * Tracks the contexts opened on a native extension and sends its status reports to them, pruning
 * expired ones on each report.
 */
#include "platform/ext/NativeExtension.h"

#include <algorithm>

#include "platform/ext/ExtensionContext.h"
#include "platform/ext/StatusEvent.h"

namespace platform::ext {

void NativeExtension::raiseStatus(const std::string& code, const std::string& level) {
    // A listener may create or dispose contexts: dispatch over a snapshot of live ones.
    std::erase_if(contexts_, [](const auto& weak) { return weak.expired(); });
    std::vector<std::shared_ptr<ExtensionContext>> live;
    for (const auto& weak : contexts_) {
        if (auto context = weak.lock())
            live.push_back(std::move(context));
    }
    for (const auto& context : live) {
        // A listener called earlier in this loop may have disposed a context that is still in the
        // snapshot.
        if (context->disposed())
            continue;
        // Each context gets its own event, so a listener's changes don't reach the next.
        StatusEvent event(code, level);
        context->dispatchEvent(event);
    }
}

void NativeExtension::attach(const std::shared_ptr<ExtensionContext>& context) {
    contexts_.push_back(context);
}

}  // namespace platform::ext
