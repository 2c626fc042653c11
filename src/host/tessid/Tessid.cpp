/*
 * Asks the identifier extension for the device id and package name and forwards log arguments to
 * it. Each call fetches the shared context and has its own answer for when there is none.
 */
#include "host/tessid/Tessid.h"

#include "host/wrappertools/WrapperTools.h"
#include "platform/ext/ContextSlot.h"

namespace tessid {

namespace {

platform::ext::ExtensionContext* context() {
    static platform::ext::ContextSlot slot(Tessid::EXTENSION_ID, Tessid::CONTEXT_TYPE);
    return slot.get();
}

}  // namespace

std::string Tessid::getTessid() {
    if (auto* ctx = context()) {
        auto result = ctx->call("getTessid");
        // A failed call, a value that is not text and an empty text all fall through to
        // WrapperTools::getDeviceID(), which returns a hash and not a raw id.
        if (result.ok() && result.value.isText() && !result.value.asText().empty())
            return result.value.asText();
    }
    return wrappertools::WrapperTools::getDeviceID();
}

std::string Tessid::getPackageName() {
    auto* ctx = context();
    if (!ctx)
        return "unknown";
    auto result = ctx->call("getPackageName");
    return result.ok() ? result.value.toString() : "";
}

void Tessid::logcat(const platform::value::List& arguments) {
    if (auto* ctx = context())
        ctx->callWith("log", arguments);
}

}  // namespace tessid
