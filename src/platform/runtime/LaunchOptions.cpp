#include "platform/runtime/LaunchOptions.h"

#include <charconv>
#include <cstdint>

namespace platform::runtime {

namespace {
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The number must use up the whole text: "12" passes, while "12px" and an empty string fail.
    return ec == std::errc() && ptr == end;
}

bool parseSize(const std::string& text, int& w, int& h) {
    // "1280x720" splits into 1280 and 720. "1x2x3" fails because the second part, "2x3", is not
    // wholly a number.
    auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w > 0 &&
           h > 0 && w <= 16384 && h <= 16384;
}
}  // namespace

const char* LaunchOptions::usage() {
    return "options: --headless --draw-every-frame --script FILE --screenshot FILE --size WxH "
           "--dpi N --app-dir DIR --storage-dir DIR --documents-dir DIR --run-ms N --seed N "
           "--stand-in NAME";
}

std::optional<LaunchOptions> LaunchOptions::parse(int argc, const char* const* argv,
                                                  std::string* error) {
    LaunchOptions o;
    auto fail = [error](const std::string& why) -> std::optional<LaunchOptions> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Entry 0 is the program's name, so parsing starts at 1.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            // Moving i here keeps the loop from reading the value again as an option. The value is
            // taken as it stands: "--script --headless" names a script called "--headless".
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (arg == "--script" || arg == "--screenshot" || arg == "--app-dir" ||
                   arg == "--storage-dir" || arg == "--documents-dir") {
            if (!next(v))
                return fail(arg + " needs a value");
            if (arg == "--script")
                o.script = v;
            if (arg == "--screenshot")
                o.screenshot = v;
            if (arg == "--app-dir")
                o.appDir = v;
            if (arg == "--storage-dir")
                o.storageDir = v;
            if (arg == "--documents-dir")
                o.documentsDir = v;
        } else if (arg == "--size") {
            // parseSize can write one of its outputs and still fail, so it fills locals that are
            // copied only on success.
            int w = 0, h = 0;
            if (!next(v) || !parseSize(v, w, h))
                return fail("--size needs WxH");
            o.width = w;
            o.height = h;
        } else if (arg == "--dpi") {
            double d = 0;
            if (!next(v) || !parseNumber(v, d) || d <= 0)
                return fail("--dpi needs a number");
            o.dpi = d;
        } else if (arg == "--run-ms") {
            double ms = 0;
            if (!next(v) || !parseNumber(v, ms) || ms < 0)
                return fail("--run-ms needs a number");
            o.runMs = ms;
        } else if (arg == "--seed") {
            // The type is unsigned, so a minus sign makes the parse fail instead of wrapping to a
            // huge seed.
            uint64_t s = 0;
            if (!next(v) || !parseNumber(v, s))
                return fail("--seed needs a whole number");
            o.seed = s;
        } else if (arg == "--stand-in") {
            if (!next(v) || v.empty())
                return fail("--stand-in needs a name");
            o.standIns.push_back(v);
        } else if (arg.rfind("--", 0) == 0) {
            return fail("unknown option " + arg);
        } else {
            // Only a leading double dash marks an option, so "-x" lands here as a plain argument.
            o.arguments.push_back(arg);
        }
    }
    return o;
}

}  // namespace platform::runtime
