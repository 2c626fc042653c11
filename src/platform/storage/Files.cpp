/*
 * Carries out whole-file operations on addresses: each call parses its address, applies the rules
 * for that operation and then works on the resulting path. Reads and queries start at parseOrLog,
 * while changes start at writableOrLog, which adds the read-only and root folder rules. File
 * system errors come back as error codes or strings and end as false or nothing. No state is kept
 * between calls.
 */
#include "platform/storage/Files.h"

#include <algorithm>
#include <system_error>

#include "platform/runtime/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/FileRead.h"

namespace platform::storage {

namespace fs = std::filesystem;
using runtime::Log;

namespace {

std::optional<FileAddress> parseOrLog(std::string_view address) {
    auto parsed = FileAddress::parse(address);
    if (!parsed)
        Log::debug("Files: refused address \"" + std::string(address) + "\"");
    return parsed;
}

// A root folder itself may be created but never written over or deleted.
enum class RootUse { Allowed, Refused };

// A refused parse is already logged and leaves parsed empty, so both checks below are skipped.
// "documents:/" has an empty relative path and so means the root: createFolder accepts it, write
// and remove do not.
std::optional<FileAddress> writableOrLog(std::string_view address, RootUse rootUse) {
    auto parsed = parseOrLog(address);
    if (parsed && !parsed->writable()) {
        Log::debug("Files: the application folder is read only: " + std::string(address));
        return std::nullopt;
    }
    if (parsed && parsed->relative().empty() && rootUse == RootUse::Refused) {
        Log::debug("Files: a root folder cannot be written over or deleted: " +
                   std::string(address));
        return std::nullopt;
    }
    return parsed;
}

std::optional<std::string> readWhole(std::string_view address) {
    auto parsed = parseOrLog(address);
    if (!parsed)
        return std::nullopt;
    auto content = readWholeFile(parsed->path());
    if (!content.ok()) {
        Log::debug("Files: cannot read " + parsed->toString() + " (" + content.error + ")");
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return, so the move avoids copying the whole
    // file.
    return std::move(content.bytes);
}

}  // namespace

bool Files::exists(std::string_view address) {
    auto parsed = parseOrLog(address);
    std::error_code ec;
    // An error while checking, such as a parent folder that cannot be searched, counts as not
    // existing.
    return parsed && fs::exists(parsed->path(), ec);
}

bool Files::isFolder(std::string_view address) {
    auto parsed = parseOrLog(address);
    std::error_code ec;
    return parsed && fs::is_directory(parsed->path(), ec);
}

std::optional<std::vector<std::string>> Files::list(std::string_view address) {
    auto parsed = parseOrLog(address);
    if (!parsed)
        return std::nullopt;
    std::error_code ec;
    fs::directory_iterator it(parsed->path(), ec);
    if (ec) {
        Log::debug("Files: cannot list " + parsed->toString() + ": " + ec.message());
        return std::nullopt;
    }
    std::vector<std::string> names;
    // On an error increment sets ec and makes the iterator the end, so the loop stops and the
    // check below discards the partial list.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) {
        Log::debug("Files: cannot list " + parsed->toString() + ": " + ec.message());
        return std::nullopt;
    }
    // Directory order is unspecified, so sorting gives callers a stable result.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::vector<uint8_t>> Files::readBytes(std::string_view address) {
    auto text = readWhole(address);
    if (!text)
        return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<std::string> Files::readText(std::string_view address) {
    return readWhole(address);
}

bool Files::write(std::string_view address, std::string_view bytes) {
    auto parsed = writableOrLog(address, RootUse::Refused);
    if (!parsed)
        return false;
    std::error_code ec;
    // The temporary file is created in the target's folder, so that folder must exist first.
    // Folders already there set no error.
    fs::create_directories(parsed->path().parent_path(), ec);
    std::string error;
    // When ec is set the write is skipped and error stays empty, which is why the log line chooses
    // between the two.
    if (ec || !writeFileAtomically(parsed->path(), bytes, &error)) {
        Log::debug("Files: cannot write " + parsed->toString() + ": " +
                   (ec ? ec.message() : error));
        return false;
    }
    return true;
}

bool Files::write(std::string_view address, const std::vector<uint8_t>& bytes) {
    // Views the vector's memory without copying and leaves all checks to the other overload.
    return write(address,
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool Files::createFolder(std::string_view address) {
    auto parsed = writableOrLog(address, RootUse::Allowed);
    if (!parsed)
        return false;
    std::error_code ec;
    fs::create_directories(parsed->path(), ec);
    // Also confirms that what now stands at the path is a folder, whether it was just made or
    // already there.
    if (ec || !fs::is_directory(parsed->path(), ec)) {
        Log::debug("Files: cannot create folder " + parsed->toString());
        return false;
    }
    return true;
}

bool Files::remove(std::string_view address) {
    auto parsed = writableOrLog(address, RootUse::Refused);
    if (!parsed)
        return false;
    std::error_code ec;
    auto removed = fs::remove_all(parsed->path(), ec);
    // remove_all returns 0 without an error for a missing path; that counts as a failure here. On
    // an error its result is not a real count, so ec decides the message.
    if (ec || removed == 0) {
        Log::debug("Files: cannot delete " + parsed->toString() +
                   (ec ? ": " + ec.message() : ": no such file"));
        return false;
    }
    return true;
}

}  // namespace platform::storage
