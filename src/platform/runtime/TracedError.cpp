/*
 * Records the call stack as text while the error is being constructed, before any unwinding can
 * lose it.
 */
#include "platform/runtime/TracedError.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace platform::runtime {

namespace {
constexpr int kMaxFrames = 64;
// This function and the constructor are not part of the story.
constexpr int kOwnFrames = 2;
}  // namespace

TracedError::TracedError(const std::string& message)
    : std::runtime_error(message), stackTrace_(currentStack()) {}

std::string TracedError::currentStack() {
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    // backtrace_symbols returns a single malloc'd block that holds the strings too, so one free
    // releases everything. A null result leaves the trace empty.
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, count),
                                                       &std::free);
    std::string out;
    for (int i = kOwnFrames; names && i < count; ++i) {
        if (!out.empty())
            out += '\n';
        out += names.get()[i];
    }
    return out;
}

}  // namespace platform::runtime
