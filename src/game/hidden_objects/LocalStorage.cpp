/*
 * Holds the player's settings, progress, locks and best scores in memory and copies each saved
 * change to a local store named by the game id. The first getInstance opens the store and loads
 * it; after that a setter changes its field and calls write, which puts the value in the store and
 * flushes it unless a Batch is open. Locks and the hint count are not part of load: initLocks
 * fills them, and needs the configuration and Engine::isFreeGame to be set first. A Scratch swaps
 * the shared instance for a copy without a store, so changes made meanwhile never reach the disk.
 * Without a store the object works from memory.
 */
#include "game/hidden_objects/LocalStorage.h"

#include <algorithm>
#include <cmath>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SavedValueCheck.h"
#include "game/hidden_objects/screens/map/Player.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"
#include "platform/storage/ClassAliases.h"

namespace hidden_objects {

using platform::value::List;
using platform::value::Value;

namespace {
// 24 * 60 * 60 * 1000, one day in the milliseconds that now() counts.
constexpr double kDayMs = 86400000;
// 30 * 60 * 1000, half an hour.
constexpr double kHintWaitMs = 1800000;

std::unique_ptr<LocalStorage>& instanceSlot() {
    static std::unique_ptr<LocalStorage> slot;
    return slot;
}

// A scratch copy that has been given back stays here until the next one begins, so that a
// panel of the preview still holding it never points at freed memory.
std::unique_ptr<LocalStorage>& retiredScratch() {
    static std::unique_ptr<LocalStorage> slot;
    return slot;
}

// Treats null, false, zero, NaN and empty text as "nothing saved", so load can leave a field at
// its default. Negative numbers count as saved, and so do lists and records, even empty ones.
bool isTruthy(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            return false;
        case Value::Type::Boolean:
            return v.asBool();
        case Value::Type::Integer:
        case Value::Type::Real:
            return v.asNumber() != 0 && !std::isnan(v.asNumber());
        case Value::Type::Text:
            return !v.asText().empty();
        default:
            return true;
    }
}

std::vector<std::string> textList(const Value& v) {
    std::vector<std::string> out;
    for (const auto& item : v.list())
        out.push_back(item.asText());
    return out;
}

Value listOf(const std::vector<std::string>& items) {
    List out;
    for (const auto& s : items)
        out.emplace_back(s);
    return Value(std::move(out));
}
}  // namespace

// Batches nest through a depth counter: just the outermost one, bringing the count back to 0,
// flushes. The storage must outlive the batch, which keeps a reference to it.
LocalStorage::Batch::Batch(LocalStorage& storage) : storage_(storage) {
    ++storage_.batchDepth_;
}

LocalStorage::Batch::~Batch() {
    if (--storage_.batchDepth_ == 0)
        storage_.flush();
}

// The id matters on the first call alone; later calls return the existing instance whatever id
// they pass. A reference taken here stays with its object and does not follow a Scratch or a
// resetInstance.
LocalStorage& LocalStorage::getInstance(const std::string& gameID) {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new LocalStorage(gameID));
        slot->load();
    }
    return *slot;
}

LocalStorage::Scratch::Scratch(const std::string& gameID) {
    // Makes sure the real instance exists and is loaded before it is copied.
    auto& real = getInstance(gameID);
    auto copy = std::make_unique<LocalStorage>(real);
    // With no store, write and flush leave the disk untouched.
    copy->store_ = nullptr;
    // A batch open on the real storage will lower the real counter and not the copy's, so a copied
    // depth would never return to 0.
    copy->batchDepth_ = 0;
    real_ = std::move(instanceSlot());
    instanceSlot() = std::move(copy);
}

LocalStorage::Scratch::~Scratch() {
    // The copy must leave the slot before the real instance moves back, or that move would destroy
    // it. Parking it here frees the scratch that was retired before it.
    retiredScratch() = std::move(instanceSlot());
    instanceSlot() = std::move(real_);
}

void LocalStorage::resetInstance() {
    instanceSlot().reset();
}

LocalStorage::LocalStorage(std::string id) : gameID(std::move(id)) {
    // A null store is allowed: the methods that touch it test for it first.
    store_ = platform::storage::LocalStore::getLocal(gameID);
    if (!store_)
        platform::runtime::Log::debug("LocalStorage: cannot open the store " + gameID);
    config_ = &Config::getInstance();
    platform::storage::ClassAliases::registerClassAlias(
        vo::LevelVO::CLASS_ALIAS, [](const Value& record) { return vo::LevelVO::obj2VO(record); });
}

// Milliseconds from the current run loop's clock, or 0 when no loop runs. With 0, a lottery date
// in the future still reads as not reached.
double LocalStorage::now() {
    auto* loop = platform::runtime::RunLoop::current();
    return loop ? loop->now() : 0;
}

// Flags are tested with present, because a saved false has to override the default: soundOn =
// false must keep the sound off. Counts and dates go through isTruthy, so a saved 0 is treated
// like a missing value.
void LocalStorage::load() {
    if (!store_) {
        numTokens = 0;
        return;
    }
    // Runs before any field is read, so the copy is taken while the store still holds the values
    // as they were found, ahead of later saves.
    if (!checkSavedValues(*store_).empty())
        store_->keepCopyAside("holds values the game cannot use");
    auto get = [this](const char* key) -> const Value& { return store_->get(key); };
    auto present = [&](const char* key) { return !get(key).isNull(); };

    if (present("soundOn"))
        soundOn = get("soundOn").asBool();
    if (present("avatarsLocks_arr")) {
        avatarsLocks_arr.clear();
        const auto& locks = get("avatarsLocks_arr").list();
        for (const auto& v : locks) {
            // Bounds the list by the number of avatars, however long the saved one is.
            if (avatarsLocks_arr.size() == size_t(screens::map::Player::NUM_AVATARS))
                break;
            // An entry that is not a boolean becomes an empty optional, which unlockAvatar writes
            // back as null.
            avatarsLocks_arr.push_back(v.isBoolean() ? std::optional<bool>(v.asBool())
                                                     : std::nullopt);
        }
        if (locks.size() > avatarsLocks_arr.size())
            store_->keepCopyAside("holds an avatar list of " + std::to_string(locks.size()) +
                                  " entries, of which the game uses the first " +
                                  std::to_string(avatarsLocks_arr.size()));
    } else {
        // Nothing saved yet: true means locked, and the first avatar gets no lock value at all.
        avatarsLocks_arr.assign(screens::map::Player::NUM_AVATARS, true);
        avatarsLocks_arr[0].reset();
    }
    if (present("selectedAvatar"))
        selectedAvatar = get("selectedAvatar").asInt();
    if (present("musicOn"))
        musicOn = get("musicOn").asBool();
    if (present("galleryHintSeen"))
        galleryHintSeen_ = get("galleryHintSeen").asBool();
    if (present("pinchHintSeen"))
        pinchHintSeen = get("pinchHintSeen").asBool();
    if (present("coinsHintSeen"))
        coinsHintSeen = get("coinsHintSeen").asBool();

    if (isTruthy(get("levelsPlayed")))
        levelsPlayed = get("levelsPlayed").asInt();
    if (isTruthy(get("playerLevel")))
        playerMapLevel = get("playerLevel").asInt();
    // Assigned in both cases, unlike the fields around it: a store without an amount gives 0
    // tokens.
    numTokens = isTruthy(get("numTokens")) ? get("numTokens").asInt() : 0;
    if (isTruthy(get("numSpins")))
        numSpins = get("numSpins").asInt();
    if (isTruthy(get("levelsUnlocked")))
        levelsUnlocked = get("levelsUnlocked").asInt();
    if (isTruthy(get("loterryTime")))
        loterryTime = get("loterryTime").asNumber();
    if (isTruthy(get("loterryAvailDate")))
        loterryAvailDate = get("loterryAvailDate").asNumber();
    if (isTruthy(get("hintAvailDate")))
        hintAvailDate = get("hintAvailDate").asNumber();
    totalSpins = isTruthy(get("totalSpins")) ? get("totalSpins").asInt() : 0;
}

// Setters change their own field first and then come here, so memory is right even when there is
// no store or saving fails.
void LocalStorage::write(const std::string& key, Value v) {
    if (store_)
        store_->set(key, std::move(v));
    flush();
}

void LocalStorage::flush() {
    // Inside a batch the values already sit in the store object; the outermost Batch destructor
    // calls this again at depth 0. The store stays in use after close(), and later writes go on
    // calling set on it.
    if (batchDepth_ > 0 || !store_)
        return;
    // A batch that changed nothing writes nothing.
    if (store_->close() != platform::storage::FlushStatus::Flushed)
        platform::runtime::Log::debug("LocalStorage: saving failed; the change is kept in memory");
}

void LocalStorage::setGalleryHintSeen(bool seen) {
    galleryHintSeen_ = seen;
    write("galleryHintSeen", seen);
}

void LocalStorage::setHintsLeft(int32_t n) {
    hintsLeft_ = n;
    write("hintsLeft", n);
}

void LocalStorage::cacheSoundSwitch(bool on) {
    soundOn = on;
    write("soundOn", on);
}

void LocalStorage::cacheMusicSwitch(bool on) {
    musicOn = on;
    write("musicOn", on);
}

void LocalStorage::cacheNumTokens(int32_t n) {
    numTokens = n;
    write("numTokens", n);
}

void LocalStorage::cacheLevelsPlayed(int32_t n) {
    levelsPlayed = n;
    write("levelsPlayed", n);
}

void LocalStorage::cacheLevelsUnlocked(int32_t n) {
    levelsUnlocked = n;
    write("levelsUnlocked", n);
}

void LocalStorage::advancePlayerLevel(int32_t level) {
    // The map level moves forward only and stays within 1 to numAutoLevels - 1. At level 3, a call
    // with 2 or 3 changes nothing, and 4 is taken if numAutoLevels is at least 5.
    // Root::numAutoLevels therefore has to be set before progress can be recorded.
    if (level <= playerMapLevel || level <= 0 || level >= Root::numAutoLevels)
        return;
    playerMapLevel = level;
    write("playerLevel", level);
}

void LocalStorage::cacheNumSpins(int32_t n) {
    numSpins = n;
    write("numSpins", n);
}

void LocalStorage::addSpin() {
    ++totalSpins;
    write("totalSpins", totalSpins);
}

void LocalStorage::recordLoterryTime() {
    loterryTime = now();
    write("loterryTime", loterryTime);
}

void LocalStorage::recordLoterryAvailableDate() {
    // The earliest time of the next free turn, which isLotteryAvailable compares with now().
    loterryAvailDate = now() + kDayMs;
    write("loterryAvailDate", *loterryAvailDate);
}

void LocalStorage::recordHintAvailableDate() {
    hintAvailDate = now() + kHintWaitMs;
    write("hintAvailDate", *hintAvailDate);
}

void LocalStorage::turnOffPinchHint() {
    pinchHintSeen = true;
    write("pinchHintSeen", true);
}

void LocalStorage::turnOffCoinsHint() {
    coinsHintSeen = true;
    write("coinsHintSeen", true);
}

void LocalStorage::cacheSelectedAvatar(int32_t i) {
    selectedAvatar = i;
    write("selectedAvatar", i);
}

void LocalStorage::unlockAvatar(int32_t i) {
    // Avatar numbers come from the selector's buttons; one past the list grows it.
    if (i < 0 || i >= screens::map::Player::NUM_AVATARS) {
        platform::runtime::Log::debug("LocalStorage: no avatar " + std::to_string(i));
        return;
    }
    // The cast relies on the check above, as a negative number would become a huge size. Growing
    // leaves empty optionals in the gap: a list of 2 and i = 3 give 4 entries, with entry 2 empty
    // and entry 3 false.
    if (static_cast<size_t>(i) >= avatarsLocks_arr.size())
        avatarsLocks_arr.resize(i + 1);
    avatarsLocks_arr[i] = false;
    List out;
    for (const auto& lock : avatarsLocks_arr)
        out.push_back(lock ? Value(*lock) : Value());
    write("avatarsLocks_arr", Value(std::move(out)));
}

void LocalStorage::writeLocks(const std::string& key, const std::vector<std::string>& locks) {
    write(key, listOf(locks));
}

// Removes the mode from the locked list and saves what remains: unlocking "text" from random,
// silhouette, text stores the first two. A mode that is not in the list leaves it unchanged, and
// the list is still written.
void LocalStorage::unlockGameMode(const std::string& mode) {
    auto it = std::find(playModeLocks_.begin(), playModeLocks_.end(), mode);
    if (it != playModeLocks_.end())
        playModeLocks_.erase(it);
    writeLocks("playModesLocked", playModeLocks_);
}

void LocalStorage::unlockDifficulty(const std::string& difficulty) {
    auto it = std::find(difficultyLocks_.begin(), difficultyLocks_.end(), difficulty);
    if (it != difficultyLocks_.end())
        difficultyLocks_.erase(it);
    writeLocks("difficultyLocked", difficultyLocks_);
}

void LocalStorage::unlockArtGallery() {
    artGalleryLocked = false;
    write("artGalleryLocked", false);
}

void LocalStorage::saveMapLevels(const std::vector<vo::LevelVO>& levels) {
    List out;
    out.reserve(levels.size());
    for (const auto& level : levels)
        out.push_back(level.toValue());
    write("mapLevels_arr", Value(std::move(out)));
}

// An empty optional means there is no usable saved campaign: no store, no list, or a list whose
// first entry is no level. A saved list that is really empty comes back as an empty vector
// instead.
std::optional<std::vector<vo::LevelVO>> LocalStorage::mapLevels_arr() const {
    if (!store_)
        return std::nullopt;
    const Value& stored = store_->get("mapLevels_arr");
    if (!stored.isList())
        return std::nullopt;
    const auto& items = stored.list();
    std::vector<vo::LevelVO> out;
    out.reserve(std::min(items.size(), MAX_CAMPAIGN_LEVELS));
    for (const auto& item : items) {
        // Stops at the first bad entry rather than skipping it, so the levels that are kept stay
        // at their saved positions.
        if (!item.isRecord() || out.size() == MAX_CAMPAIGN_LEVELS)
            break;
        out.push_back(vo::LevelVO::obj2VO(item));
    }
    // Keeps the full list aside before saveMapLevels can replace it with the shorter one. With 10
    // entries and a null in fourth place, 3 levels are returned and the copy is made.
    if (out.size() < items.size())
        store_->keepCopyAside("holds a campaign list of " + std::to_string(items.size()) +
                              " entries, of which the game uses the first " +
                              std::to_string(out.size()) +
                              (out.size() < MAX_CAMPAIGN_LEVELS ? ", the levels before the first "
                                                                  "entry that is no level"
                                                                : ""));
    if (out.empty() && !items.empty())
        return std::nullopt;
    return out;
}

bool LocalStorage::isPlayModeLocked(const std::string& mode) const {
    return std::find(playModeLocks_.begin(), playModeLocks_.end(), mode) != playModeLocks_.end();
}

bool LocalStorage::isDifficultyLocked(const std::string& difficulty) const {
    return std::find(difficultyLocks_.begin(), difficultyLocks_.end(), difficulty) !=
           difficultyLocks_.end();
}

bool LocalStorage::isLotteryAvailable() const {
    // No date means no turn is being waited for. The comparison is strict, so the exact
    // millisecond of the date is still too early.
    return !loterryAvailDate || now() > *loterryAvailDate;
}

// Compares and saves in one step, and hands back the best from before the call. With 120 saved, a
// score of 150 sets oldBest to 120, stores 150 and returns true; the same score again sets oldBest
// to 150 and returns false. Without a store the old best reads as 0, so any positive score counts
// as a record.
bool LocalStorage::updateHighscore(const std::string& key, int32_t score, int32_t& oldBest) {
    oldBest = store_ ? store_->get(key).asInt(0) : 0;
    if (score <= oldBest)
        return false;
    write(key, score);
    return true;
}

// Not a plain query: a better score is saved under a key such as "level7", and the previous best
// stays in oldBestScore.
bool LocalStorage::isHighscore(int32_t level, int32_t score) {
    return updateHighscore("level" + std::to_string(level), score, oldBestScore);
}

bool LocalStorage::isPairsHighscore(int32_t level, int32_t score, bool arcadeMode) {
    // Arcade and classic keep separate bests for the same level, for example "pairs_arcade_level7"
    // and "pairs_classic_level7".
    std::string key = std::string("pairs_") + (arcadeMode ? "arcade" : "classic") + "_level" +
                      std::to_string(level);
    return updateHighscore(key, score, oldBestPairsScore);
}

bool LocalStorage::isMatch3Highscore(int32_t score) {
    return updateHighscore("bestMatch3Score", score, oldBestMatch3Score);
}

// Rebuilds the locks in memory from the configuration and the store, without writing. Each group
// starts open and is locked only if the economy is on and its configuration switch is set.
void LocalStorage::initLocks() {
    bool economy = Engine::isFreeGame;
    auto saved = [this](const char* key) -> Value { return store_ ? store_->get(key) : Value(); };

    playModeLocks_.clear();
    if (economy && config_->lock_playModes) {
        Value list = saved("playModesLocked");
        // Null and empty differ here: a missing list gives the starting locks, while a saved empty
        // list means everything was unlocked and stays so.
        playModeLocks_ = list.isNull() ? std::vector<std::string>{"random", "silhouette", "text"}
                                       : textList(list);
    }
    difficultyLocks_.clear();
    if (economy && config_->lock_difficulty) {
        Value list = saved("difficultyLocked");
        difficultyLocks_ =
            list.isNull() ? std::vector<std::string>{"normal", "hard"} : textList(list);
    }
    artGalleryLocked = false;
    if (economy && config_->lock_artGallery) {
        Value locked = saved("artGalleryLocked");
        artGalleryLocked = locked.isNull() ? true : locked.asBool();
    }
    // -1 remains when hints are not counted. Otherwise a saved 0 is kept, and num_free_hints
    // applies just when nothing was saved.
    hintsLeft_ = -1;
    if (economy && config_->lock_hints) {
        Value hints = saved("hintsLeft");
        hintsLeft_ = hints.isNull() ? config_->num_free_hints : hints.asInt();
    }
}

void LocalStorage::resetSavedData() {
    // Holds back the flush in each write below, so the cleared store and its new values are saved
    // together when the method ends.
    Batch batch(*this);
    // What the reset leaves alone in memory stays on disk too.
    std::vector<std::pair<std::string, Value>> kept;
    for (const char* key : {"playModesLocked", "difficultyLocked", "artGalleryLocked",
                            "avatarsLocks_arr", "mapLevels_arr"})
        if (store_ && store_->has(key))
            kept.emplace_back(key, store_->get(key));
    // Best scores go too, since their keys are not among those kept above.
    if (store_)
        store_->clear();
    for (auto& [key, value] : kept)
        write(key, std::move(value));
    soundOn = musicOn = true;
    // This count, levelsUnlocked, playerMapLevel and the lottery and hint dates are not written
    // again below. Their keys are gone after the clear, so the next load leaves those fields at
    // their defaults.
    levelsPlayed = -1;
    pinchHintSeen = false;
    coinsHintSeen = false;
    numTokens = 500;
    levelsUnlocked = -1;
    loterryTime = -1;
    loterryAvailDate.reset();
    hintAvailDate.reset();
    numSpins = 3;
    hintsLeft_ = 5;
    totalSpins = 0;
    playerMapLevel = 0;
    selectedAvatar = 0;
    // The fresh-start values are written with the reset, so that a restart loads what the
    // player saw after it.
    write("galleryHintSeen", false);
    write("soundOn", true);
    write("musicOn", true);
    write("pinchHintSeen", false);
    write("coinsHintSeen", false);
    write("numTokens", numTokens);
    write("numSpins", numSpins);
    write("hintsLeft", hintsLeft_);
    write("totalSpins", 0);
    write("selectedAvatar", 0);
    galleryHintSeen_ = false;
}

}  // namespace hidden_objects
