/*
 * Walks a fixed table of save keys and decides for each whether its value stays, is converted or
 * is removed. The rule's kind picks the test: numbers go through numberOf and acceptedNumber,
 * flags and lists are tested by type alone, and lists of names item by item. A value that fails is
 * described in the log next to what was expected, then taken out. Keys that are absent, or have no
 * rule in the table, are left alone.
 */
#include "game/hidden_objects/SavedValueCheck.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "game/hidden_objects/screens/map/Player.h"
#include "platform/runtime/Log.h"

namespace hidden_objects {

using platform::value::Value;

namespace {

enum class Kind { Flag, Whole, Time, List, TextList };

// Both limits are inclusive and matter only for Whole and Time; rules of the other kinds leave
// them at 0.
struct Rule {
    const char* key;
    Kind kind;
    double min = 0;
    double max = 0;
};

constexpr double kMaxInt = std::numeric_limits<int32_t>::max();
// The latest time a date value can name, in milliseconds.
constexpr double kMaxTimeMs = 8.64e15;

// Limits for whole numbers must stay within int32_t, because accepted text is converted to that
// type.
const Rule kRules[] = {
    {"soundOn", Kind::Flag},
    {"musicOn", Kind::Flag},
    {"galleryHintSeen", Kind::Flag},
    {"pinchHintSeen", Kind::Flag},
    {"coinsHintSeen", Kind::Flag},
    {"artGalleryLocked", Kind::Flag},
    {"numTokens", Kind::Whole, 0, kMaxInt},
    {"numSpins", Kind::Whole, 0, kMaxInt},
    {"totalSpins", Kind::Whole, 0, kMaxInt},
    // -1 is unlimited.
    {"hintsLeft", Kind::Whole, -1, kMaxInt},
    // -1 is "not worked out yet".
    {"levelsPlayed", Kind::Whole, -1, kMaxSavedLevelIndex},
    {"levelsUnlocked", Kind::Whole, -1, kMaxSavedLevelIndex},
    {"playerLevel", Kind::Whole, 0, kMaxSavedLevelIndex},
    {"selectedAvatar", Kind::Whole, 0, screens::map::Player::NUM_AVATARS - 1},
    {"loterryTime", Kind::Time, -1, kMaxTimeMs},
    {"loterryAvailDate", Kind::Time, 0, kMaxTimeMs},
    {"hintAvailDate", Kind::Time, 0, kMaxTimeMs},
    {"avatarsLocks_arr", Kind::List},
    {"mapLevels_arr", Kind::List},
    {"playModesLocked", Kind::TextList},
    {"difficultyLocked", Kind::TextList},
};

// Older saves and hand edits hold numbers as text.
std::optional<double> numberOf(const Value& v) {
    if (v.isNumber())
        return v.asNumber();
    // Empty text has to be refused here: strtod would read nothing, give 0 and pass the end check
    // below.
    if (!v.isText() || v.asText().empty())
        return std::nullopt;
    const std::string& text = v.asText();
    char* end = nullptr;
    double d = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12" is accepted while "12abc" is not
    // a number.
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return d;
}

// An empty list passes.
bool isTextList(const Value& v) {
    if (!v.isList())
        return false;
    for (const auto& item : v.list())
        if (!item.isText())
            return false;
    return true;
}

// The number the rule accepts, or nothing.
std::optional<double> acceptedNumber(const Rule& rule, const Value& v) {
    auto n = numberOf(v);
    // strtod also reads "nan" and "inf". The finite test is needed for NaN, since both range
    // comparisons are false for it.
    if (!n || !std::isfinite(*n) || *n < rule.min || *n > rule.max)
        return std::nullopt;
    // For a whole number 3.0 passes and 3.5 does not; times may have a fraction.
    if (rule.kind == Kind::Whole && std::trunc(*n) != *n)
        return std::nullopt;
    return n;
}

std::string expected(const Rule& rule) {
    auto range = [&](const char* what) {
        // Printed through int64_t to avoid decimals; the latest time, 8640000000000000, would not
        // fit 32 bits.
        return std::string(what) + " from " + std::to_string(int64_t(rule.min)) + " to " +
               std::to_string(int64_t(rule.max));
    };
    switch (rule.kind) {
        case Kind::Flag:
            return "true or false";
        case Kind::Whole:
            return range("a whole number");
        case Kind::Time:
            return range("a time");
        case Kind::List:
            return "a list";
        case Kind::TextList:
            return "a list of names";
    }
    return {};
}

std::string describe(const Value& v) {
    if (v.isList())
        return "a list";
    if (v.isRecord())
        return "a record";
    // Limits the log line. The quotes count, so text of 39 characters becomes 41 with them and is
    // cut to 40 plus the dots.
    constexpr size_t kShown = 40;
    std::string text = v.isText() ? "\"" + v.asText() + "\"" : v.toString();
    return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

}  // namespace

std::vector<std::string> checkSavedValues(platform::storage::LocalStore& store) {
    std::vector<std::string> removed;
    for (const auto& rule : kRules) {
        const Value& v = store.get(rule.key);
        if (v.isNull())
            continue;
        bool numeric = rule.kind == Kind::Whole || rule.kind == Kind::Time;
        if (numeric) {
            if (auto n = acceptedNumber(rule, v)) {
                // Only text is rewritten, so "12" becomes the number 12 and a value that is
                // already a number stays as it was. Rejected numbers fall through to the removal
                // below.
                if (v.isText())
                    store.set(rule.key, rule.kind == Kind::Whole ? Value(int32_t(*n)) : Value(*n));
                continue;
            }
        }
        bool fits = (rule.kind == Kind::Flag && v.isBoolean()) ||
                    (rule.kind == Kind::List && v.isList()) ||
                    (rule.kind == Kind::TextList && isTextList(v));
        if (fits)
            continue;
        // Logged before the removal, because v is a reference obtained from the store.
        platform::runtime::Log::debug(std::string("LocalStorage: the saved ") + rule.key + " (" +
                                      describe(v) + ") is not " + expected(rule) +
                                      "; using the default");
        store.remove(rule.key);
        removed.emplace_back(rule.key);
    }
    return removed;
}

}  // namespace hidden_objects
