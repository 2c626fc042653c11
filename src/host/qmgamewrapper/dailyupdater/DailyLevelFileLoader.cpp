/*
 * Fetches one file into memory, checks it against two digests and writes it to disk. startDownload
 * sends the request, onProgress follows it, and onLoaded checks and stores the bytes. Success and
 * failure both go through end, which leaves downloading() false and tells the outcome through
 * complete(). The owner polls these values, as no callback reports the end.
 */
#include "host/qmgamewrapper/dailyupdater/DailyLevelFileLoader.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/http/HttpClient.h"
#include "platform/media/Md5.h"
#include "platform/media/Sha256.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/storage/AtomicFile.h"

namespace qmgamewrapper::dailyupdater {

using platform::runtime::Log;

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string randomNumber() {
    std::ostringstream out;
    out << platform::runtime::Random::next();
    return out.str();
}

}  // namespace

DailyLevelFileLoader::DailyLevelFileLoader(std::string name, std::string md5, std::string sha256,
                                           uint32_t size)
    : name(std::move(name)), size(size), md5(std::move(md5)), sha256(std::move(sha256)) {}

void DailyLevelFileLoader::startDownload(const std::string& remotePath,
                                         const std::filesystem::path& localFile) {
    if (downloading_)
        return;
    // The random query keeps caches from answering with an old copy.
    remotePath_ = remotePath + "?" + randomNumber();
    localFile_ = localFile;
    // Set before the client is looked up, so that end(false) below clears it and the caller sees a
    // download that has already ended.
    downloading_ = true;
    auto* client = platform::http::HttpClient::current();
    if (!client) {
        Log::debug("[DailyUpdater] no HTTP client for " + name);
        end(false);
        return;
    }
    auto request = platform::http::Request::get(remotePath_);
    request.timeLimitMs = TIME_LIMIT_MS;
    request_ = client->send(
        std::move(request),
        [this](const platform::http::Result& result) {
            if (!result.ok()) {
                Log::debug("[DailyUpdater] download of " + name + " failed: " + result.error);
                end(false);
                return;
            }
            onLoaded(result.body);
        },
        [this](uint64_t loaded, uint64_t total) { onProgress(loaded, total); });
}

// The request's callbacks hold a plain pointer to this loader, so the owner cancels before
// destroying it. Progress keeps its last value.
void DailyLevelFileLoader::cancel() {
    request_.cancel();
    downloading_ = false;
}

// The server's total is preferred, with the list's size as the fallback: 50 bytes loaded of a
// listed 200 gives 0.25. With neither known, progress stays as it was.
void DailyLevelFileLoader::onProgress(uint64_t loaded, uint64_t total) {
    if (total > 0)
        progress_ = double(loaded) / double(total);
    else if (size > 0)
        progress_ = double(loaded) / double(size);
}

// Digests in the list may use either letter case. An empty one matches nothing, so such a file is
// refused.
std::optional<std::string> DailyLevelFileLoader::mismatch(const std::string& bytes) const {
    if (platform::media::md5Hex(bytes) != lower(md5))
        return "its MD5 digest differs from the list's";
    if (platform::media::sha256Hex(bytes) != lower(sha256))
        return "its SHA-256 digest differs from the list's";
    return std::nullopt;
}

void DailyLevelFileLoader::onLoaded(const std::string& bytes) {
    if (auto reason = mismatch(bytes)) {
        Log::debug("[DailyUpdater] " + name + " not stored: " + *reason);
        end(false);
        return;
    }
    std::string error;
    auto sidecar = localFile_;
    sidecar += ".md5";
    // The file goes first: should the sidecar not follow, the file is fetched again next time.
    if (!platform::storage::writeFileAtomically(localFile_, bytes, &error) ||
        !platform::storage::writeFileAtomically(sidecar, md5, &error)) {
        Log::debug("[DailyUpdater] " + name + " not stored: " + error);
        end(false);
        return;
    }
    end(true);
}

// A failed download also counts as full progress, so the average over the files can still reach 1.
void DailyLevelFileLoader::end(bool stored) {
    progress_ = 1;
    downloading_ = false;
    complete_ = stored;
}

}  // namespace qmgamewrapper::dailyupdater
