/*
 * Looks the play mode up in a fixed table, then adds the lines and icons that depend on
 * difficulty.
 */
#include "game/hidden_objects/overlays/level/LevelRulesText.h"

namespace hidden_objects::overlays {

namespace {

struct ModeRules {
    const char* mode;
    const char* firstLine;
    const char* hardLine;
    const char* icon;
};

constexpr ModeRules kModes[] = {
    {"normal", "* Find items by Picture", "* Items are rotated", "modes/picture"},
    {"text", "* Find items by Name", "* Words have missing letters", "modes/word"},
    {"silhouette", "* Find items by Silhouette", "* Items are rotated", "modes/silhouette"},
    {"random", "* Randomized search items!", "* Items rotated and words missing letters",
     "modes/random"},
    {"bonus", "* Items are highlighted.\n* Find as many as you can in 1 minute!", "",
     "modes/picture"},
};

const ModeRules& rulesOf(const std::string& playmode) {
    for (const auto& m : kModes)
        if (playmode == m.mode)
            return m;
    // The fallback is the first row, so "normal" has to stay first in the table. The returned
    // reference points into static data and stays valid.
    return kModes[0];
}

}  // namespace

LevelRulesText levelRulesText(const std::string& playmode, const std::string& difficulty) {
    const auto& m = rulesOf(playmode);
    LevelRulesText r{m.firstLine, {m.icon}};
    // Bonus levels have rules of their own, so difficulty adds nothing to them.
    if (std::string(m.mode) == "bonus")
        return r;
    // For example, "silhouette" on "hard" gives two lines and the icons modes/silhouette,
    // modes/timed and modes/challenge, in that order.
    if (difficulty == "hard") {
        r.text += std::string("\n") + m.hardLine;
        r.icons.insert(r.icons.end(), {"modes/timed", "modes/challenge"});
    } else if (difficulty == "normal") {
        r.text += "\n* Time limit with bonus rounds";
        r.icons.push_back("modes/timed");
    } else {
        r.text += "\n* No time limit";
    }
    return r;
}

}  // namespace hidden_objects::overlays
