#include "platform/sys/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/runtime/Log.h"

extern char** environ;

namespace platform::sys {

using runtime::Log;

namespace {

// Web and mail links, and the app stores the builds are made for (Google Play, Apple,
// Amazon, Samsung, Meep, BlackBerry World).
constexpr std::array<std::string_view, 10> kAllowedSchemes{
    "http",       "https", "mailto",      "market",    "itms-apps",
    "itms-appss", "amzn",  "samsungapps", "meepstore", "appworld"};

struct State {
    std::vector<std::string> opened;
    bool systemHandler = false;
};

State& state() {
    static State s;
    return s;
}

// The scheme of a link in lower case, or nothing when it does not start with one.
std::optional<std::string> schemeOf(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == 0 || colon == std::string_view::npos)
        return std::nullopt;
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        bool ok =
            std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok)
            return std::nullopt;
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool underCi() {
    const char* ci = std::getenv("CI");
    return ci && *ci;
}

void handToDesktop(const std::string& url) {
    // The link is one argument of its own: no shell ever reads it.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::debug("LinkOpener: cannot start xdg-open");
        return;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace

bool LinkOpener::isAllowed(std::string_view url) {
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        return false;
    }
    auto scheme = schemeOf(url);
    return scheme && std::find(kAllowedSchemes.begin(), kAllowedSchemes.end(), *scheme) !=
                         kAllowedSchemes.end();
}

bool LinkOpener::open(const std::string& url) {
    if (!isAllowed(url)) {
        // The link itself stays out of the log: it may carry anything, ids included.
        auto scheme = schemeOf(url);
        Log::debug("LinkOpener: refused a link " +
                   (scheme ? "of scheme \"" + *scheme + "\"" : std::string("without a scheme")));
        return false;
    }
    state().opened.push_back(url);
    if (state().systemHandler && !underCi())
        handToDesktop(url);
    return true;
}

const std::vector<std::string>& LinkOpener::opened() {
    return state().opened;
}

void LinkOpener::clearOpened() {
    state().opened.clear();
}

void LinkOpener::setSystemHandlerEnabled(bool enabled) {
    state().systemHandler = enabled;
}

}  // namespace platform::sys
