#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qmgamewrapper {

/// Decides whether a loader gets a file's stored copy (written after installation into the
/// storage folder) or the packaged one: a stored copy wins. Copies of files that carry code
/// or authored content (modules, panels, bundles, the splash) win only when their detached
/// signature verifies under the build's public key (setting `pbk`).
class FileStorage {
public:
    static constexpr const char* PUBLIC_KEY_SETTING = "pbk";
    static constexpr const char* SIGNATURE_SUFFIX = ".sig";

    static std::filesystem::path getStorageDirectory();
    /// The stored copy's address ("app-storage:/...") when one may be used, else the name as
    /// given. A name with ".." or an absolute path is never looked up.
    static std::string getFilePath(const std::string& name);
    /// Writes the bytes under the flattened name; throws std::invalid_argument for a name
    /// getFilePath would refuse and std::runtime_error when the write fails. The old copy
    /// stays whole when a write fails.
    static void storeFile(const std::string& name, const std::vector<uint8_t>& bytes);

    /// Whether the bytes of the stored copy under `flatName` verify against its signature.
    static bool signatureVerifies(const std::string& flatName, const std::vector<uint8_t>& bytes);
    /// Files of these kinds need a verified signature to be used from the storage folder.
    static bool bearsCode(const std::string& name);

private:
    static std::string flatName(const std::string& name);
    static bool isSafeName(const std::string& name);
};

}  // namespace qmgamewrapper
