#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/module/Module.h"

namespace platform::module {

/// Loads module files from the two folders code may come from: the application folder,
/// which ships with the app and whose modules load only when their SHA-256 digest matches
/// the one the build recorded beside them, and the storage folder, whose copies were written
/// at run time and load only when their detached signature verifies.
class ModuleFiles {
public:
    /// The name of a module's detached signature: the file's name with this added.
    static constexpr const char* kSignatureSuffix = ".sig";
    /// The name of the digest the build records beside a module of the application folder:
    /// the file's name with this added. It holds the SHA-256 digest as hexadecimal digits,
    /// alone or followed by two blanks (or " *") and the file's name.
    static constexpr const char* kDigestSuffix = ".sha256";

    /// Reads and loads a module file named relative to the application folder, when its
    /// bytes match its recorded digest: a damaged file never reaches the dynamic loader.
    static std::optional<Module> loadFromApplication(const std::filesystem::path& relative,
                                                     std::string* error = nullptr);
    /// Reads and loads a module file named relative to the storage folder, when the file's
    /// bytes verify against its signature file under the public key (PEM). With no key
    /// every storage copy is refused.
    static std::optional<Module> loadFromStorage(const std::filesystem::path& relative,
                                                 const std::string& publicKeyPem,
                                                 std::string* error = nullptr);
};

}  // namespace platform::module
