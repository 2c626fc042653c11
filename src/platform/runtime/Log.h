#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::runtime {

/// The two log sinks of the runtime: debug lines and the device's native log.
enum class LogKind { Debug, Native };

using LogSink = std::function<void(LogKind, const std::string&)>;

/// Process-wide logging. Lines go to stderr unless a sink replaces it (tests capture lines).
class Log {
public:
    static void debug(const std::string& line);
    static void native(const std::string& line);
    static void write(LogKind kind, const std::string& line);
    /// Replaces the sink and returns the previous one; an empty sink restores stderr.
    static LogSink setSink(LogSink sink);
};

/// Captures log lines for the lifetime of the object (tests silence and read expected errors).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace platform::runtime
