#include "platform/runtime/ErrorHook.h"

#include "platform/runtime/Log.h"

namespace platform::runtime {

namespace {
ErrorHook::Handler& handler() {
    static ErrorHook::Handler h;
    return h;
}
}  // namespace

void ErrorHook::setHandler(Handler h) {
    handler() = std::move(h);
}

void ErrorHook::reportCurrent() {
    try {
        throw;
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("unknown error");
    }
}

void ErrorHook::report(const std::string& message) {
    if (handler()) {
        // A failing handler must not take the loop down with it.
        try {
            handler()(message);
            return;
        } catch (...) {
        }
    }
    Log::debug("Uncaught error: " + message);
}

}  // namespace platform::runtime
