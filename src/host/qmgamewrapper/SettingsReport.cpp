/*
 * Builds one log line from the settings map, using a fixed list of keys to decide which values are
 * written out.
 */
#include "host/qmgamewrapper/SettingsReport.h"

#include <set>

#include "host/qmgamewrapper/ALSettings.h"

namespace qmgamewrapper {

namespace {

// A key missing from this list is shown by name only, so a new setting keeps its value out of the
// log until it is added here.
const std::set<std::string>& shownKeys() {
    static const std::set<std::string> keys = {
        "dbg", "ctx", "wid", "hei", "dso", "clr", "rat", "var", "gsa", "gas", "loc", "dev", "tap",
        "stg", "qua", "spl", "mod", "ovr", "not", "dup", "cox", "coy", "csc", "bgc", "aln", "ads",
        "ask", "gta", "qui", "agc", "pmp", "trv", "hua", "adb", "lov", "mco", "dsu", "gdu", "apb",
    };
    return keys;
}

}  // namespace

std::string SettingsReport::describe() {
    const auto& settings = ALSettings::settings();
    std::string line = "build settings read: " + std::to_string(settings.size()) + " keys";
    // The first separator opens the bracket and later ones are commas, so an empty map writes no
    // bracket at all.
    std::string sep = " (";
    for (const auto& [key, value] : settings) {
        line += sep + key + (shownKeys().contains(key) ? "=\"" + value + "\"" : " set");
        sep = ", ";
    }
    if (!settings.empty())
        line += ")";
    line += "; application id \"" + ALSettings::applicationId + "\", render mode \"" +
            ALSettings::renderMode + "\"";
    return line;
}

}  // namespace qmgamewrapper
