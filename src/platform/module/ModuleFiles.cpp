#include "platform/module/ModuleFiles.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/media/Sha256.h"
#include "platform/module/FolderPath.h"
#include "platform/module/SignatureCheck.h"
#include "platform/runtime/Folders.h"

namespace platform::module {

namespace {

std::optional<std::vector<uint8_t>> readBytes(const std::filesystem::path& file,
                                              std::string* error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(ec ? 0 : size);
    if (ec || !in.read(reinterpret_cast<char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()))) {
        if (error)
            *error = "cannot read " + file.string();
        return std::nullopt;
    }
    return bytes;
}

std::optional<Module> refuse(const std::filesystem::path& relative, const std::string& reason,
                             std::string* error) {
    if (error)
        *error = "cannot load module " + relative.string() + ": " + reason;
    return std::nullopt;
}

/// A file named relative to a folder: its full path and its bytes.
struct FolderFile {
    std::filesystem::path path;
    std::vector<uint8_t> bytes;
};

std::optional<FolderFile> readInside(const std::filesystem::path& folder,
                                     const std::filesystem::path& relative, std::string* error) {
    auto file = FolderPath::resolve(folder, relative, error);
    if (!file)
        return std::nullopt;
    auto bytes = readBytes(*file, error);
    if (!bytes)
        return std::nullopt;
    return FolderFile{std::move(*file), std::move(*bytes)};
}

/// The digest a digest file records for a file, lower-cased: the file holds the hexadecimal
/// digest alone, or a line in the form the standard tools write, the digest, two blanks (or a
/// blank and "*") and the file's name. Nothing when the line names another file.
std::optional<std::string> recordedDigest(std::string text, const std::string& fileName) {
    const auto end = text.find_last_not_of(" \t\r\n");
    text.resize(end == std::string::npos ? 0 : end + 1);
    const auto blank = text.find_first_of(" \t");
    std::string digest = text.substr(0, blank);
    for (auto& c : digest)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (blank == std::string::npos)
        return digest;
    const std::string rest = text.substr(blank);
    if (rest == "  " + fileName || rest == " *" + fileName)
        return digest;
    return std::nullopt;
}

// Whether the bytes match the digest recorded in the digest file; the reason when not.
bool matchesRecordedDigest(const FolderFile& file, std::string* error) {
    auto recorded = readBytes(file.path.string() + ModuleFiles::kDigestSuffix, error);
    if (!recorded) {
        *error = "no recorded digest: " + *error;
        return false;
    }
    const auto digest = recordedDigest(std::string(recorded->begin(), recorded->end()),
                                       file.path.filename().string());
    if (!digest) {
        *error = file.path.filename().string() + ModuleFiles::kDigestSuffix +
                 " records the digest of another file";
        return false;
    }
    if (*digest != media::sha256Hex(file.bytes)) {
        *error = "its SHA-256 digest differs from the one recorded in " +
                 file.path.filename().string() + ModuleFiles::kDigestSuffix +
                 ": the file is damaged or was replaced";
        return false;
    }
    return true;
}

}  // namespace

std::optional<Module> ModuleFiles::loadFromApplication(const std::filesystem::path& relative,
                                                       std::string* error) {
    std::string reason;
    auto file = readInside(runtime::Folders::application(), relative, &reason);
    if (!file || !matchesRecordedDigest(*file, &reason))
        return refuse(relative, reason, error);
    return Module::loadBytes(file->bytes, relative.string(), error);
}

std::optional<Module> ModuleFiles::loadFromStorage(const std::filesystem::path& relative,
                                                   const std::string& publicKeyPem,
                                                   std::string* error) {
    if (publicKeyPem.empty()) {
        return refuse(relative, "no public key to check a storage copy with", error);
    }
    std::string reason;
    auto file = readInside(runtime::Folders::storage(), relative, &reason);
    if (!file)
        return refuse(relative, reason, error);
    auto signature = readBytes(file->path.string() + kSignatureSuffix, &reason);
    if (!signature)
        return refuse(relative, "no signature: " + reason, error);
    // The bytes checked are the bytes loaded: the file is never read a second time.
    if (!SignatureCheck::verify(file->bytes, *signature, publicKeyPem, &reason)) {
        return refuse(relative, reason, error);
    }
    return Module::loadBytes(file->bytes, relative.string(), error);
}

}  // namespace platform::module
