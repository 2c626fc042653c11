#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/qmgamewrapper/dailyupdater/DailyFileList.h"
#include "host/qmgamewrapper/dailyupdater/DailyLevelFileLoader.h"
#include "host/qmgamewrapper/dailyupdater/DailyLevelUpdaterUI.h"
#include "platform/classic/Stage.h"
#include "platform/events/ListenerHandle.h"
#include "platform/http/RequestHandle.h"
#include "platform/runtime/RunLoop.h"

namespace qmgamewrapper::dailyupdater {

/// Refreshes the daily files of one game before the launcher starts: asks the game-data
/// server (setting `gdu`) for the file list under "/daily_level/" + game name + "/",
/// downloads every file whose stored copy is out of date into the storage folder, shows a
/// progress panel with a skip button meanwhile, and calls its completion function exactly
/// once, on every path. Names from the list that are not plain file names, and entries
/// without a SHA-256 digest, are refused; a name listed again is fetched once, as its first
/// entry says. At most MAX_DOWNLOADS files are fetched at a time, in the list's order.
class DailyLevelUpdater {
public:
    static constexpr const char* SERVER_SETTING = "gdu";
    static constexpr size_t MAX_DOWNLOADS = 4;

    /// Starts a run that keeps itself until it is done.
    static void start(std::shared_ptr<platform::classic::Stage> stage, const std::string& gameName,
                      std::function<void()> onComplete);
    /// Runs not yet done.
    static size_t running();

    DailyLevelUpdater(std::shared_ptr<platform::classic::Stage> stage, const std::string& gameName,
                      std::function<void()> onComplete);
    ~DailyLevelUpdater();
    DailyLevelUpdater(const DailyLevelUpdater&) = delete;
    DailyLevelUpdater& operator=(const DailyLevelUpdater&) = delete;

    bool done() const { return done_; }

private:
    void requestList();
    void onList(const std::string& xml);
    /// Queues the entry's download when its stored copy is out of date and it may be fetched.
    void consider(const DailyFileEntry& entry);
    void onFrame();
    /// Ends the run in the next turn.
    void finishLater(const std::string& trace);
    void finish(const std::string& trace);
    void cleanUp();

    std::function<void()> onComplete_;
    std::shared_ptr<platform::classic::Stage> stage_;
    std::string baseAddress_;
    platform::http::RequestHandle listRequest_;
    std::shared_ptr<DailyLevelUpdaterUI> ui_;
    std::vector<std::unique_ptr<DailyLevelFileLoader>> loaders_;
    /// Each loader's download address and stored file.
    std::vector<std::pair<std::string, std::filesystem::path>> targets_;
    /// Loaders started so far, from the first.
    size_t started_ = 0;
    platform::events::ScopedListeners listeners_;
    platform::runtime::LoopHandle later_;
    bool done_ = false;
};

}  // namespace qmgamewrapper::dailyupdater
