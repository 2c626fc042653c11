#include "platform/runtime/ErrorHook.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/TracedError.h"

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
    } catch (const TracedError& e) {
        report(e.what(), e.stackTrace());
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("unknown error");
    }
}

void ErrorHook::report(const std::string& message, const std::string& stackTrace) {
    if (handler()) {
        // A failing handler must not take the loop down with it.
        try {
            handler()(message, stackTrace);
            return;
        } catch (...) {
        }
    }
    Log::debug("Uncaught error: " + message);
}

}  // namespace platform::runtime
