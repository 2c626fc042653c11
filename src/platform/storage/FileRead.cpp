/*
 * Reads a file through one descriptor, chunk by chunk, into a string. The limit is tested against
 * the reported size first and then against the bytes that really arrive. FileHandle closes the
 * descriptor on every way out, and failure puts the file's name before each reason.
 */
#include "platform/storage/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::storage {

namespace {

FileContent failure(const std::filesystem::path& file, const std::string& reason) {
    return {{}, file.string() + ": " + reason};
}

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

}  // namespace

FileContent readWholeFile(const std::filesystem::path& file, size_t maxBytes) {
    FileHandle handle(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (handle.fd() < 0)
        return failure(file, std::strerror(errno));
    struct stat info {};
    if (::fstat(handle.fd(), &info) != 0)
        return failure(file, std::strerror(errno));
    // Opening a folder read-only succeeds, so it has to be caught here.
    if (S_ISDIR(info.st_mode))
        return failure(file, "is a folder, not a file");
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return failure(file, "is larger than " + std::to_string(maxBytes) + " bytes");
    FileContent out;
    // Only a hint: the loop reads until read returns 0, so a file that reports size 0 is still
    // read whole.
    out.bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(handle.fd(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failure(file, std::string("read error: ") + std::strerror(errno));
        if (n == 0)
            return out;
        // A file that grows while it is read is held to the same limit.
        if (static_cast<size_t>(n) > maxBytes - out.bytes.size())
            return failure(file, "is larger than " + std::to_string(maxBytes) + " bytes");
        // The check above keeps the held size within maxBytes, so its subtraction cannot wrap.
        // With a limit of 10 and 8 bytes held, 3 more are refused.
        out.bytes.append(chunk, static_cast<size_t>(n));
    }
}

}  // namespace platform::storage
