/*
 * Chooses between a stored copy and the packaged file, and writes the stored copies. Both
 * getFilePath and storeFile test a name with isSafeName and then flatten it with flatName, so a
 * file is looked up under the name it was written to. For names that bearsCode picks out,
 * getFilePath also needs signatureVerifies to succeed; failing that, it returns the name as given.
 */
#include "host/qmgamewrapper/FileStorage.h"

#include <stdexcept>

#include "host/qmgamewrapper/ALSettings.h"
#include "platform/module/SignatureCheck.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Files.h"

namespace qmgamewrapper {

using platform::runtime::Log;
namespace storage = platform::storage;

namespace {

constexpr const char* kStorageScheme = "app-storage:/";

void replaceFirst(std::string& text, char from) {
    if (auto at = text.find(from); at != std::string::npos)
        text[at] = '_';
}

}  // namespace

std::filesystem::path FileStorage::getStorageDirectory() {
    return platform::runtime::Folders::storage();
}

// Replaces only the first separator of each kind: "a/b/c.xml" becomes "a_b/c.xml". Folders can
// therefore remain, which is why storeFile creates the parent directory.
std::string FileStorage::flatName(const std::string& name) {
    std::string flat = name;
    replaceFirst(flat, '/');
    replaceFirst(flat, '\\');
    return flat;
}

bool FileStorage::isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' ||
        (name.size() > 1 && name[1] == ':'))
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        // Splits at both kinds of slash and compares whole parts, so "a/../b" is refused while
        // "a..b" passes. The last part, which may be empty, ends the loop.
        const size_t end = name.find_first_of("/\\", start);
        const std::string part = name.substr(start, end == std::string::npos ? end : end - start);
        if (part == "..")
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

bool FileStorage::bearsCode(const std::string& name) {
    for (const char* ext : {".clip", ".dat"})
        if (name.size() >= std::string(ext).size() &&
            name.compare(name.size() - std::string(ext).size(), std::string::npos, ext) == 0)
            return true;
    return false;
}

bool FileStorage::signatureVerifies(const std::string& flat, const std::vector<uint8_t>& bytes) {
    const auto key = ALSettings::getSetting(PUBLIC_KEY_SETTING);
    // A build without a key, or a copy without a signature file, counts as not verified. For
    // "a/x.dat" the signature is looked up as "a_x.dat.sig".
    if (!key)
        return false;
    const auto signature = storage::Files::readBytes(kStorageScheme + flat + SIGNATURE_SUFFIX);
    return signature && platform::module::SignatureCheck::verify(bytes, *signature, *key);
}

std::string FileStorage::getFilePath(const std::string& name) {
    if (!isSafeName(name)) {
        Log::debug("FileStorage: refused the file name \"" + name + "\"");
        return name;
    }
    const std::string flat = flatName(name);
    const std::string address = kStorageScheme + flat;
    if (!storage::Files::exists(address))
        return name;
    if (bearsCode(name)) {
        const auto bytes = storage::Files::readBytes(address);
        if (!bytes || !signatureVerifies(flat, *bytes)) {
            Log::debug("FileStorage: the stored copy of " + name +
                       " has no valid signature; the packaged file is used");
            return name;
        }
    }
    return address;
}

void FileStorage::storeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    if (!isSafeName(name))
        throw std::invalid_argument("FileStorage: refused the file name \"" + name + "\"");
    const auto target = getStorageDirectory() / flatName(name);
    std::error_code ec;
    // A failure here is not reported by itself; the write that follows reports it through its own
    // error. Storing a file does not store its signature, which needs a call of its own.
    std::filesystem::create_directories(target.parent_path(), ec);
    std::string error;
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!storage::writeFileAtomically(target, view, &error))
        throw std::runtime_error("FileStorage: cannot store " + name + ": " + error);
}

}  // namespace qmgamewrapper
