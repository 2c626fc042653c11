/*
 * Turns the text of a scenario script into a list of commands, checking their arguments before
 * anything is played. parse cuts the text into lines, drops comments and blank lines, splits off
 * the first word and hands the rest to parseArguments, which fills one Command and passes drag,
 * pinch and swipe on to parseGesture. A complaint travels back as a string, empty when the line
 * was good, and the first one ends the parse with no scenario at all. The code that plays the
 * commands relies on the counts and ranges checked here when it indexes values and casts numbers.
 */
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
// Also keeps the count well inside int, to which the runner casts it.
constexpr double kMaxFrames = 1000000;
// A gesture is played frame by frame; none takes longer than this.
constexpr double kMaxGestureMs = 60000;

std::optional<double> number(const std::string& text) {
    double v = 0;
    auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it cannot use, so '12px' gives 12 with ptr short of
    // end and is refused. It also reads 'inf' and 'nan', hence the isfinite test; a number too
    // large for a double comes back as an error in ec.
    if (ec != std::errc() || ptr != end || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Carriage returns go too, so a script with Windows line endings leaves none at the end of a name
// or file.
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
    // The range test comes before the cast, because converting a double outside the range of
    // uint32_t is undefined. A fraction such as 4.5 is refused, not rounded.
    if (!v || *v < 0 || *v > 0xffffffffu || std::floor(*v) != *v)
        return std::nullopt;
    return static_cast<uint32_t>(*v);
}

/// The words as numbers, or none when any is not one.
std::optional<std::vector<double>> numbers(const std::vector<std::string>& words) {
    std::vector<double> out;
    for (const auto& w : words) {
        auto v = number(w);
        if (!v)
            return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

bool gestureTime(double ms) {
    return ms >= 0 && ms <= kMaxGestureMs;
}

// Each branch tests the word count before it parses, so a wrong count and a word that is no number
// end in the same complaint. cmd is written only after the checks have passed.
std::string parseGesture(const std::string& verb, const std::vector<std::string>& args,
                         Command& cmd) {
    if (verb == "drag") {
        auto v = args.size() == 5 ? numbers(args) : std::nullopt;
        if (!v || !gestureTime((*v)[4]))
            return "drag needs X1 Y1 X2 Y2 and up to 60000 milliseconds";
        cmd.verb = Verb::Drag;
        cmd.values = *v;
    } else if (verb == "pinch") {
        auto v = args.size() == 4 ? numbers(args) : std::nullopt;
        if (!v || (*v)[2] <= 0 || !gestureTime((*v)[3]))
            return "pinch needs X Y, a scale above 0 and up to 60000 milliseconds";
        cmd.verb = Verb::Pinch;
        cmd.values = *v;
    } else {
        static const std::map<std::string, std::pair<double, double>> directions{
            {"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, -1}}, {"down", {0, 1}}};
        // A wrong word count gives the same end() as an unknown direction, so args[2] is read only
        // when there are five words, and dir is dereferenced only once v is known to hold numbers.
        auto dir = args.size() == 5 ? directions.find(args[2]) : directions.end();
        auto v =
            dir != directions.end() ? numbers({args[0], args[1], args[3], args[4]}) : std::nullopt;
        if (!v || (*v)[2] < 0 || !gestureTime((*v)[3]))
            return "swipe needs X Y, left, right, up or down, a distance and up to 60000 "
                   "milliseconds";
        double x = (*v)[0], y = (*v)[1], distance = (*v)[2];
        auto [dx, dy] = dir->second;
        cmd.verb = Verb::Drag;
        // A swipe leaves as a drag with its end point worked out: 'swipe 100 200 up 50 300' has
        // the direction (0, -1), so the values become 100 200 100 150 300.
        cmd.values = {x, y, x + dx * distance, y + dy * distance, (*v)[3]};
    }
    return {};
}

// Parses the rest of a line after its verb into cmd; returns the complaint, empty when good.
std::string parseArguments(const std::string& verb, const std::string& rest, Command& cmd) {
    // args serves the commands that count words, while rest keeps the spacing inside names and
    // typed text, which splitting would lose.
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
        // Two numbers make a point and anything else is a name: 'tap 10 20' taps a point, while
        // 'tap 10' and 'tap 10 x' look for objects with those names.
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
    } else if (verb == "drag" || verb == "pinch" || verb == "swipe") {
        return parseGesture(verb, args, cmd);
    } else if (verb == "key") {
        auto code = args.size() == 1 ? keyCode(args[0]) : std::nullopt;
        if (!code)
            return "key needs a key code or back, menu, search";
        cmd.verb = Verb::Key;
        cmd.number = *code;
    } else if (verb == "resize") {
        auto w = args.size() == 2 ? number(args[0]) : std::nullopt;
        auto h = args.size() == 2 ? number(args[1]) : std::nullopt;
        // Whole sides from 1 to 16384 make the runner's cast to int exact.
        auto side = [](std::optional<double> v) {
            return v && *v >= 1 && *v <= 16384 && std::floor(*v) == *v;
        };
        if (!side(w) || !side(h))
            return "resize needs a width and a height in whole pixels";
        cmd.verb = Verb::Resize;
        cmd.number = *w;
        cmd.number2 = *h;
    } else if (verb == "activate" || verb == "deactivate") {
        if (!args.empty())
            return verb + " takes nothing more";
        cmd.verb = verb == "activate" ? Verb::Activate : Verb::Deactivate;
    } else if (verb == "type") {
        if (rest.empty())
            return "type needs the text to type";
        cmd.verb = Verb::Type;
        cmd.text = rest;
    } else if (verb == "dump") {
        if (args.empty())
            return verb + " needs a file";
        cmd.verb = Verb::Dump;
        cmd.text = args[0];
        // rest is already trimmed and so begins with the file word; cutting off that word's length
        // leaves the name with its inner spaces. The file of a dump therefore cannot contain
        // spaces, unlike that of a screenshot.
        cmd.name = trim(rest.substr(args[0].size()));
    } else if (verb == "screenshot") {
        if (rest.empty())
            return verb + " needs a file";
        cmd.verb = Verb::Screenshot;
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

// A text of exactly 200 characters comes back whole; one of 201 comes back as its first 200 and
// three dots.
std::string Scenario::quote(const std::string& text) {
    return text.size() > kQuotedLength ? text.substr(0, kQuotedLength) + "..." : text;
}

std::optional<Scenario> Scenario::parse(const std::string& text, std::string* error) {
    Scenario s;
    std::istringstream in(text);
    std::string raw;
    // Blank and comment lines are counted too, so the number in an error is the line as an editor
    // shows it.
    for (int line = 1; std::getline(in, raw); ++line) {
        // The cut is made before the verb is known, so names, files and typed text cannot contain
        // a '#': 'type a#b' types 'a'.
        auto hash = raw.find('#');
        auto content = trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (content.empty())
            continue;
        auto space = content.find_first_of(" \t");
        // When the line is a single word, space is npos and substr takes the whole line as the
        // verb.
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
