#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/http/RequestHandle.h"

namespace qmgamewrapper::dailyupdater {

/// Downloads one daily file and stores it with its ".md5" sidecar, but only when the bytes
/// match both digests of the list. The file replaces the stored one in one rename, and the
/// sidecar follows it, so a failed, partial or interrupted download never replaces a good file.
class DailyLevelFileLoader {
public:
    /// The longest a download may take; daily files can be large.
    static constexpr double TIME_LIMIT_MS = 300000;

    DailyLevelFileLoader(std::string name, std::string md5, std::string sha256, uint32_t size);

    /// Starts the download; ignored while one is running.
    void startDownload(const std::string& remotePath, const std::filesystem::path& localFile);
    /// Stops the request; nothing is written.
    void cancel();

    const std::string name;
    const uint32_t size;
    const std::string md5;
    const std::string sha256;

    const std::string& remotePath() const { return remotePath_; }
    const std::filesystem::path& localFile() const { return localFile_; }
    bool complete() const { return complete_; }
    bool downloading() const { return downloading_; }
    /// 0 to 1 while downloading (more when the list's size is too small); 1 once ended.
    double progress() const { return progress_; }

private:
    void onProgress(uint64_t loaded, uint64_t total);
    void onLoaded(const std::string& bytes);
    /// Why the bytes may not be stored, or nothing when they may.
    std::optional<std::string> mismatch(const std::string& bytes) const;
    void end(bool stored);

    std::string remotePath_;
    std::filesystem::path localFile_;
    bool complete_ = false;
    bool downloading_ = false;
    double progress_ = 0;
    platform::http::RequestHandle request_;
};

}  // namespace qmgamewrapper::dailyupdater
