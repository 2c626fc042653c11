#include "platform/runtime/Scenario.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/runtime/Application.h"

namespace platform::runtime {

namespace {
using Command = Scenario::Command;
using Verb = Command::Verb;

// No scripted run needs more; a larger number is a typo that would hang the run.
constexpr double kMaxWaitMs = 24.0 * 3600 * 1000;
constexpr double kMaxFrames = 1000000;

std::optional<double> number(const std::string& text) {
    double v = 0;
    auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::optional<uint32_t> keyCode(const std::string& text) {
    static const std::map<std::string, uint32_t> named{
        {"back", keys::BACK}, {"menu", keys::MENU}, {"search", keys::SEARCH}};
    if (auto it = named.find(text); it != named.end())
        return it->second;
    auto v = number(text);
    if (!v || *v < 0 || *v > 0xffffffffu || std::floor(*v) != *v)
        return std::nullopt;
    return static_cast<uint32_t>(*v);
}

// Parses the rest of a line after its verb into cmd; returns the complaint, empty when good.
std::string parseArguments(const std::string& verb, const std::string& rest, Command& cmd) {
    std::istringstream words(rest);
    std::vector<std::string> args;
    for (std::string w; words >> w;)
        args.push_back(w);

    if (verb == "wait" || verb == "frames") {
        auto v = args.size() == 1 ? number(args[0]) : std::nullopt;
        bool frames = verb == "frames";
        double max = frames ? kMaxFrames : kMaxWaitMs;
        if (!v || *v < 0 || *v > max || (frames && std::floor(*v) != *v))
            return frames ? "frames needs a whole number of frames"
                          : "wait needs a number of milliseconds";
        cmd.verb = frames ? Verb::Frames : Verb::Wait;
        cmd.number = *v;
    } else if (verb == "tap") {
        auto x = args.size() == 2 ? number(args[0]) : std::nullopt;
        auto y = args.size() == 2 ? number(args[1]) : std::nullopt;
        if (x && y) {
            cmd.verb = Verb::TapPoint;
            cmd.number = *x;
            cmd.number2 = *y;
        } else if (!rest.empty()) {
            cmd.verb = Verb::TapName;
            cmd.text = rest;
        } else {
            return "tap needs X Y or a name";
        }
    } else if (verb == "key") {
        auto code = args.size() == 1 ? keyCode(args[0]) : std::nullopt;
        if (!code)
            return "key needs a key code or back, menu, search";
        cmd.verb = Verb::Key;
        cmd.number = *code;
    } else if (verb == "dump" || verb == "screenshot") {
        if (rest.empty())
            return verb + " needs a file";
        cmd.verb = verb == "dump" ? Verb::Dump : Verb::Screenshot;
        cmd.text = rest;
    } else if (verb == "expect") {
        static const std::map<std::string, Command::Expectation> kinds{
            {"exists", Command::Expectation::Exists},
            {"visible", Command::Expectation::Visible},
            {"hidden", Command::Expectation::Hidden}};
        auto what = args.empty() ? kinds.end() : kinds.find(args[0]);
        std::string name = args.empty() ? "" : trim(rest.substr(args[0].size()));
        if (what == kinds.end() || name.empty())
            return "expect needs exists, visible or hidden and a name";
        cmd.verb = Verb::Expect;
        cmd.expectation = what->second;
        cmd.text = name;
    } else {
        return "unknown command '" + Scenario::quote(verb) + "'";
    }
    return {};
}
}  // namespace

std::string Scenario::quote(const std::string& text) {
    return text.size() > kQuotedLength ? text.substr(0, kQuotedLength) + "..." : text;
}

std::optional<Scenario> Scenario::parse(const std::string& text, std::string* error) {
    Scenario s;
    std::istringstream in(text);
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        auto hash = raw.find('#');
        auto content = trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (content.empty())
            continue;
        auto space = content.find_first_of(" \t");
        std::string verb = content.substr(0, space);
        std::string rest = space == std::string::npos ? "" : trim(content.substr(space));
        Command cmd;
        cmd.line = line;
        if (auto why = parseArguments(verb, rest, cmd); !why.empty()) {
            if (error)
                *error = "line " + std::to_string(line) + ": " + why;
            return std::nullopt;
        }
        s.commands_.push_back(std::move(cmd));
    }
    return s;
}

}  // namespace platform::runtime
