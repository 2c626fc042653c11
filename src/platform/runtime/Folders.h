#pragma once

#include <filesystem>

namespace platform::runtime {

/// The application folder (read only), the storage folder (private saves) and the
/// documents folder. Their roots are set once at start-up; tests point them at temporary
/// folders.
class Folders {
public:
    static const std::filesystem::path& application();
    static const std::filesystem::path& storage();
    static const std::filesystem::path& documents();

    /// Sets the roots, creating the storage and documents folders when missing.
    static void configure(std::filesystem::path application, std::filesystem::path storage,
                          std::filesystem::path documents);
    /// Default roots: the app folder beside the executable's folder, storage and documents
    /// under the user's data folder, named after the application id.
    static void configureDefaults(const std::filesystem::path& executable,
                                  const std::string& appId);
};

}  // namespace platform::runtime
