/*
 * Writes the new bytes to a temporary file beside the target, then renames it into place. The ok
 * flag carries the outcome from step to step: the first failure sets the message, later steps are
 * skipped, and the temporary file is removed at the end.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/storage/FileWrite.h"

namespace platform::storage {

namespace {

// Reads errno, so call it straight after the failed step.
std::string describe(const std::string& step, const std::filesystem::path& p) {
    return step + " " + p.string() + ": " + std::strerror(errno);
}

bool syncFolder(const std::filesystem::path& folder, std::string* error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *error = describe("cannot open folder", folder);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok)
        *error = describe("cannot sync folder", folder);
    ::close(fd);
    return ok;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error) {
    std::string ignored;
    if (!error)
        error = &ignored;
    auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    // The same folder keeps the rename within one file system. For saves/a.json the pattern is
    // saves/.a.json.tmp-XXXXXX, and mkstemp fills in the last six characters.
    std::string pattern = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        *error = describe("cannot create a temporary file in", folder);
        return false;
    }
    std::filesystem::path temp = pattern;
    bool ok = writeAll(fd, bytes.data(), bytes.size());
    if (!ok)
        *error = describe("cannot write", temp);
    // Synced before the rename, or a crash could leave the target's name on incomplete content.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        *error = describe("cannot sync", temp);
    }
    // Closes after a failed write too, but then keeps the earlier message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        *error = describe("cannot close", temp);
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        *error = describe("cannot rename over", target);
    }
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    return syncFolder(folder, error);
}

}  // namespace platform::storage
