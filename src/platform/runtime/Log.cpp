/*
 * Sends each line to the installed sink or, when there is none, to stderr. A mutex guards the sink
 * while it is read or swapped, and LogCapture puts its own sink in place and restores the previous
 * one when it ends.
 */
#include "platform/runtime/Log.h"

#include <cstdio>
#include <mutex>

namespace platform::runtime {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void Log::debug(const std::string& line) {
    write(LogKind::Debug, line);
}

void Log::native(const std::string& line) {
    write(LogKind::Native, line);
}

void Log::write(LogKind kind, const std::string& line) {
    LogSink sink;
    {
        std::lock_guard lock(sinkMutex());
        // The sink is copied and then called outside the lock, so a sink that logs or calls
        // setSink does not deadlock.
        sink = currentSink();
    }
    if (sink) {
        sink(kind, line);
        return;
    }
    std::fprintf(stderr, "%s%s\n", kind == LogKind::Native ? "[native] " : "", line.c_str());
}

LogSink Log::setSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    auto previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    // The sink points at this object, so nested captures must end in reverse order.
    previous_ = Log::setSink([this](LogKind, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
}

bool LogCapture::contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos)
            return true;
    return false;
}

}  // namespace platform::runtime
