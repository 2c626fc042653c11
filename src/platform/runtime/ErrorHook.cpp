/*
 * Keeps one handler for the game and one for the host, and gives every reported error to the first
 * before the second. guard catches what a callback throws and calls reportCurrent, which rethrows
 * it to sort it by type and passes the text on to report.
 */
#include "platform/runtime/ErrorHook.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/TracedError.h"

namespace platform::runtime {

namespace {
ErrorHook::Handler& handler() {
    static ErrorHook::Handler h;
    return h;
}

ErrorHook::Handler& hostHandler() {
    static ErrorHook::Handler h;
    return h;
}

/// A failing handler must not take the loop down with it.
bool callQuietly(const ErrorHook::Handler& h, const std::string& message,
                 const std::string& stackTrace) {
    try {
        h(message, stackTrace);
        return true;
    } catch (...) {
        return false;
    }
}
}  // namespace

void ErrorHook::setHandler(Handler h) {
    handler() = std::move(h);
}

void ErrorHook::reportCurrent() {
    try {
        // A bare throw with no exception in flight ends the program, so this must run inside a
        // catch block.
        throw;
    } catch (const TracedError& e) {
        report(e.what(), e.stackTrace());
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("unknown error");
    }
}

void ErrorHook::setHostHandler(Handler h) {
    hostHandler() = std::move(h);
}

void ErrorHook::report(const std::string& message, const std::string& stackTrace) {
    // The log line is the fallback both when no handler is set and when the handler itself throws.
    if (!handler() || !callQuietly(handler(), message, stackTrace))
        Log::debug("Uncaught error: " + message);
    if (hostHandler())
        callQuietly(hostHandler(), message, stackTrace);
}

}  // namespace platform::runtime
