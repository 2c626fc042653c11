#pragma once

#include <exception>
#include <functional>
#include <string>

namespace platform::runtime {

/// Where errors that escape a callback of the run loop end up. The default writes a log
/// line; the game and the host install their own handler.
class ErrorHook {
public:
    /// The error's message, and its stack trace where it carries one (else empty).
    using Handler = std::function<void(const std::string& message, const std::string& stackTrace)>;

    static void setHandler(Handler handler);
    /// The host of a loaded module hears every reported error after the handler has.
    static void setHostHandler(Handler handler);
    /// Reports the exception in flight (call from a catch block).
    static void reportCurrent();
    static void report(const std::string& message, const std::string& stackTrace = "");

    /// Runs fn and reports anything it throws; returns false when it threw.
    template <typename F>
    static bool guard(F&& fn) {
        try {
            fn();
            return true;
        } catch (...) {
            reportCurrent();
            return false;
        }
    }
};

}  // namespace platform::runtime
