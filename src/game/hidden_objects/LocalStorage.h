#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/hidden_objects/vo/LevelVO.h"
#include "platform/storage/LocalStore.h"

namespace hidden_objects {

class Config;

/// The game's save store: one named local store with a typed field per saved value. Every
/// change writes its key and flushes at once; inside a batch the flush waits for the end of
/// the batch, so changes that belong together (coins paid, content unlocked) land in one
/// write.
class LocalStorage {
public:
    /// The store made by the first call, with that name; later calls return the same one.
    static LocalStorage& getInstance(const std::string& gameID);
    /// Drops the instance (tests and a restarted run).
    static void resetInstance();

    /// While it lives, getInstance gives a copy of the store made when it began, which keeps
    /// every change in memory and never writes; the store comes back when it goes.
    class Scratch {
    public:
        explicit Scratch(const std::string& gameID);
        ~Scratch();
        Scratch(const Scratch&) = delete;
        Scratch& operator=(const Scratch&) = delete;

    private:
        std::unique_ptr<LocalStorage> real_;
    };

    /// Holds back flushes until it goes away, then flushes once if anything changed.
    class Batch {
    public:
        explicit Batch(LocalStorage& storage);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        LocalStorage& storage_;
    };

    int32_t oldBestScore = 0;
    std::string gameID;
    int32_t playerMapLevel = 0;
    int32_t levelsPlayed = -1;
    int32_t numTokens = -1;
    int32_t numSpins = -1;
    int32_t levelsUnlocked = -1;
    bool soundOn = true;
    bool musicOn = true;
    bool pinchHintSeen = false;
    bool coinsHintSeen = false;
    double loterryTime = -1;
    std::optional<double> loterryAvailDate;
    std::optional<double> hintAvailDate;
    bool artGalleryLocked = false;
    int32_t totalSpins = 0;
    int32_t oldBestPairsScore = 0;
    int32_t oldBestMatch3Score = 0;
    /// Entry i is true while avatar i is locked; a missing entry is open.
    std::vector<std::optional<bool>> avatarsLocks_arr;
    int32_t selectedAvatar = 0;

    bool galleryHintSeen() const { return galleryHintSeen_; }
    void setGalleryHintSeen(bool seen);
    int32_t hintsLeft() const { return hintsLeft_; }
    void setHintsLeft(int32_t n);

    void cacheSoundSwitch(bool on);
    void cacheMusicSwitch(bool on);
    void cacheNumTokens(int32_t n);
    void cacheLevelsPlayed(int32_t n);
    void cacheLevelsUnlocked(int32_t n);
    void advancePlayerLevel(int32_t level);
    void cacheNumSpins(int32_t n);
    void addSpin();
    void recordLoterryTime();
    void recordLoterryAvailableDate();
    void recordHintAvailableDate();
    void turnOffPinchHint();
    void turnOffCoinsHint();
    void cacheSelectedAvatar(int32_t i);
    void unlockAvatar(int32_t i);
    void unlockGameMode(const std::string& mode);
    void unlockDifficulty(const std::string& difficulty);
    void unlockArtGallery();
    /// Puts the router's campaign list in the store.
    void saveMapLevels(const std::vector<vo::LevelVO>& levels);

    /// The longest campaign a save may hold, far beyond the campaign table.
    static constexpr size_t MAX_CAMPAIGN_LEVELS = 1000;
    /// The stored campaign list, record by record; nothing when none is stored. Only its
    /// leading records, at most MAX_CAMPAIGN_LEVELS, are taken (a copy of the save is kept
    /// aside, with a log line); a list without any is none.
    std::optional<std::vector<vo::LevelVO>> mapLevels_arr() const;
    bool isPlayModeLocked(const std::string& mode) const;
    bool isDifficultyLocked(const std::string& difficulty) const;
    bool isLotteryAvailable() const;
    bool isHighscore(int32_t level, int32_t score);
    bool isPairsHighscore(int32_t level, int32_t score, bool arcadeMode);
    bool isMatch3Highscore(int32_t score);

    /// Sets the content locks from the configuration and the saved lists.
    void initLocks();
    /// Empties the store and writes the fresh-start values, so memory and disk agree.
    void resetSavedData();

    /// The store under the fields (tests read the keys).
    const platform::storage::LocalStore& store() const { return *store_; }

private:
    explicit LocalStorage(std::string gameID);

    void load();
    void write(const std::string& key, platform::value::Value v);
    void flush();
    bool updateHighscore(const std::string& key, int32_t score, int32_t& oldBest);
    void writeLocks(const std::string& key, const std::vector<std::string>& locks);
    static double now();

    std::shared_ptr<platform::storage::LocalStore> store_;
    Config* config_ = nullptr;
    std::vector<std::string> playModeLocks_;
    std::vector<std::string> difficultyLocks_;
    bool galleryHintSeen_ = false;
    int32_t hintsLeft_ = 5;
    int batchDepth_ = 0;
};

}  // namespace hidden_objects
