/*
 * Reaches a native extension by function name and turns both a missing extension and a failed call
 * into an empty result. call() does the work; run() and flag() reduce its answer to a bool. Status
 * events go from the context to whatever handler is set when they arrive.
 */
#include "host/qmgamewrapper/gameservices/providers/ServiceExtension.h"

#include "platform/ext/StatusEvent.h"

namespace qmgamewrapper::gameservices::providers {

using platform::value::List;
using platform::value::Value;

ServiceExtension::ServiceExtension(std::string extensionId)
    : slot_(std::move(extensionId), "", [this](platform::ext::ExtensionContext& context) {
          // The context lives in the slot, so its listener goes with this object.
          context.addEventListener(platform::ext::StatusEvent::STATUS, [this](auto& event) {
              const auto& status = static_cast<platform::ext::StatusEvent&>(event);
              // Events that come before onStatus() has set a handler are dropped.
              if (status_)
                  status_(status.code, status.level);
          });
      }) {}

bool ServiceExtension::available() {
    return slot_.get() != nullptr;
}

std::optional<Value> ServiceExtension::call(const std::string& function, const List& args) {
    auto* context = slot_.get();
    if (!context)
        return std::nullopt;
    auto result = context->callWith(function, args);
    if (!result.ok())
        return std::nullopt;
    return std::move(result.value);
}

bool ServiceExtension::run(const std::string& function, const List& args) {
    // Only success counts, not the answer's content: a native answer of false still gives true
    // here.
    return call(function, args).has_value();
}

bool ServiceExtension::flag(const std::string& function, const List& args) {
    auto answer = call(function, args);
    return answer && answer->asBool(false);
}

}  // namespace qmgamewrapper::gameservices::providers
