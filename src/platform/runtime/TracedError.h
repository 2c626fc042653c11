#pragma once

#include <stdexcept>
#include <string>

namespace platform::runtime {

/// An error that keeps the call stack of where it was made, for the uncaught-error report.
class TracedError : public std::runtime_error {
public:
    explicit TracedError(const std::string& message);

    /// One frame a line, innermost first; empty when the platform cannot walk the stack.
    const std::string& stackTrace() const { return stackTrace_; }

    /// The stack of the caller, one frame a line.
    static std::string currentStack();

private:
    std::string stackTrace_;
};

}  // namespace platform::runtime
