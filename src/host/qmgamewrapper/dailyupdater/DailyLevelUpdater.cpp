/*
 * Runs one update from the list request to the completion call. The constructor shows the panel
 * and requests the list; onList filters the entries into loaders_ and targets_, two lists that
 * share their indexes; onFrame then starts downloads and polls them until none is left. A skip, an
 * error and a normal end all meet in finish, which cleans up before it calls the completion. A
 * failed file does not fail the run: it is logged, and the others go on.
 */
#include "host/qmgamewrapper/dailyupdater/DailyLevelUpdater.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/FileStorage.h"
#include "platform/classic/StageEvents.h"
#include "platform/http/HttpClient.h"
#include "platform/http/PercentEncoding.h"
#include "platform/runtime/Log.h"
#include "platform/storage/PlainName.h"

namespace qmgamewrapper::dailyupdater {

using platform::runtime::Log;

namespace {

void trace(const std::string& text) {
    Log::debug("[DailyUpdater] " + text);
}

// Owns the runs begun by start. They are held by pointer so that a run keeps its address when the
// vector grows, since its callbacks capture this.
std::vector<std::unique_ptr<DailyLevelUpdater>>& runs() {
    static std::vector<std::unique_ptr<DailyLevelUpdater>> all;
    return all;
}

/// A sidecar's whole text; the empty text when there is none.
std::string readSidecar(const std::filesystem::path& file) {
    auto sidecar = file;
    sidecar += ".md5";
    std::ifstream in(sidecar, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Either letter case passes, as the loader lowercases the digest before comparing.
bool isSha256Hex(const std::string& text) {
    return text.size() == 64 &&
           text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// Trailing slashes are dropped first, so a root ending in "/" or "//" gives the same address as
// one without.
std::string baseAddressOf(std::string root, const std::string& gameName) {
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    return root + "/daily_level/" + gameName + "/";
}

}  // namespace

void DailyLevelUpdater::start(std::shared_ptr<platform::classic::Stage> stage,
                              const std::string& gameName, std::function<void()> onComplete) {
    // Finished runs are dropped here and in running(), not in finish, which is still executing
    // inside the run it would destroy.
    std::erase_if(runs(), [](const auto& run) { return run->done(); });
    runs().push_back(
        std::make_unique<DailyLevelUpdater>(std::move(stage), gameName, std::move(onComplete)));
}

size_t DailyLevelUpdater::running() {
    std::erase_if(runs(), [](const auto& run) { return run->done(); });
    return runs().size();
}

DailyLevelUpdater::DailyLevelUpdater(std::shared_ptr<platform::classic::Stage> stage,
                                     const std::string& gameName, std::function<void()> onComplete)
    : onComplete_(std::move(onComplete)), stage_(std::move(stage)) {
    ui_ = std::make_shared<DailyLevelUpdaterUI>();
    // The panel goes away with the run, so the run ends after the tap's dispatch.
    listeners_ += ui_->addEventListener(DailyLevelUpdaterUI::EVENT_SKIP,
                                        [this](auto&) { finishLater("Skipped"); });
    ui_->fitTo(stage_->stageWidth(), stage_->stageHeight());
    stage_->addChild(ui_);
    const auto root = ALSettings::getSetting(SERVER_SETTING);
    if (!root || root->empty()) {
        finishLater("XML Load error: this build names no game-data server");
        return;
    }
    baseAddress_ = baseAddressOf(*root, gameName);
    requestList();
}

// Destroying an unfinished run stops its work without calling the completion.
DailyLevelUpdater::~DailyLevelUpdater() {
    cleanUp();
}

void DailyLevelUpdater::requestList() {
    auto* client = platform::http::HttpClient::current();
    if (!client) {
        // This runs within the constructor, so the end is put off to a later turn.
        finishLater("XML Load error: no HTTP client");
        return;
    }
    listRequest_ = client->send(platform::http::Request::get(baseAddress_),
                                [this](const platform::http::Result& result) {
                                    if (!result.ok()) {
                                        finish("XML Load error: " + result.error);
                                        return;
                                    }
                                    onList(result.body);
                                });
}

void DailyLevelUpdater::onList(const std::string& xml) {
    std::string error;
    const auto entries = parseDailyFileList(xml, &error);
    if (!entries) {
        finish("XML Load error: " + error);
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(FileStorage::getStorageDirectory(), ec);
    if (ec) {
        finish("XML Load error: no storage folder: " + ec.message());
        return;
    }
    // Two loaders for one name would write the same stored file. A name counts as seen even when
    // its first entry is refused or up to date: for a, b, a the second "a" is a repeat and is not
    // considered.
    std::set<std::string> names;
    size_t repeats = 0;
    for (const auto& entry : *entries) {
        if (names.insert(entry.name).second)
            consider(entry);
        else
            ++repeats;
    }
    if (repeats > 0)
        trace("the list names " + std::to_string(repeats) +
              " files again; each file is fetched once, as its first entry says");
    if (loaders_.empty()) {
        finish("No updates");
        return;
    }
    trace("Need to update " + std::to_string(loaders_.size()) + " files");
    // The listener is added before the first onFrame call, because that call may already end the
    // run and reset ui_.
    listeners_ += ui_->addEventListener(platform::classic::stage_events::ENTER_FRAME,
                                        [this](auto&) { onFrame(); });
    onFrame();
}

void DailyLevelUpdater::consider(const DailyFileEntry& entry) {
    const auto local = FileStorage::getStorageDirectory() / entry.name;
    if (!platform::storage::isPlainName(entry.name)) {
        trace("refused the file name \"" + entry.name + "\"");
        return;
    }
    // Only the sidecar is read to decide whether the stored copy is current; the file itself is
    // not hashed.
    if (readSidecar(local) == entry.md5)
        return;
    if (!isSha256Hex(entry.sha256)) {
        trace(entry.name + " has no SHA-256 digest in the list; not downloaded");
        return;
    }
    loaders_.push_back(
        std::make_unique<DailyLevelFileLoader>(entry.name, entry.md5, entry.sha256, entry.size));
    targets_.push_back({baseAddress_ + platform::http::percentEncode(entry.name), local});
}

// With six files, the first call starts four and sets started_ to 4; once one of them ends, the
// next frame counts three downloading and starts the fifth. Progress is the plain average over the
// files, whatever their sizes: two done, two halfway and two waiting give 3 / 6 = 0.5. The
// division needs a non-empty loaders_, which onList ensures by finishing early with "No updates".
void DailyLevelUpdater::onFrame() {
    double sum = 0;
    size_t downloading = 0;
    for (const auto& loader : loaders_) {
        sum += loader->progress();
        downloading += loader->downloading();
    }
    for (; started_ < loaders_.size() && downloading < MAX_DOWNLOADS; ++started_, ++downloading)
        loaders_[started_]->startDownload(targets_[started_].first, targets_[started_].second);
    if (ui_)
        ui_->setProgress(sum / double(loaders_.size()));
    // A download that cannot start ends at once; the next frame starts the next ones.
    if (started_ == loaders_.size() &&
        std::none_of(loaders_.begin(), loaders_.end(),
                     [](const auto& loader) { return loader->downloading(); }))
        finish("Load complete");
}

// The text is copied into the callback, as the caller's string may be gone by then. Without a run
// loop the run ends at once.
void DailyLevelUpdater::finishLater(const std::string& text) {
    // Nor does the completion run inside the launcher's own call.
    if (auto* loop = platform::runtime::RunLoop::current())
        later_ = loop->callLater(0, [this, text] { finish(text); });
    else
        finish(text);
}

void DailyLevelUpdater::finish(const std::string& text) {
    // Several endings can compete, such as a skip waiting for its turn while the last download
    // ends; the first one wins and the completion runs once.
    if (done_)
        return;
    // Traced before cleanUp, because in a delayed end the text belongs to the callback of the
    // timer that cleanUp cancels.
    trace(text);
    cleanUp();
    done_ = true;
    if (!onComplete_)
        return;
    // An exception from the completion is logged here, so it does not reach the timer, request or
    // frame callback that ended the run.
    try {
        onComplete_();
    } catch (const std::exception& e) {
        trace(std::string("the completion failed: ") + e.what());
    } catch (...) {
        trace("the completion failed");
    }
}

// Runs in finish and again in the destructor, so it must bear a second call: by then the lists are
// empty and ui_ is null. Loaders are cancelled before they are destroyed, because their request
// callbacks point to them.
void DailyLevelUpdater::cleanUp() {
    listRequest_.cancel();
    later_.cancel();
    listeners_.removeAll();
    for (auto& loader : loaders_)
        loader->cancel();
    loaders_.clear();
    targets_.clear();
    started_ = 0;
    if (ui_) {
        ui_->destroy();
        ui_.reset();
    }
    stage_.reset();
}

}  // namespace qmgamewrapper::dailyupdater
