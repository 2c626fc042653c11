#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform::runtime {

/// The application descriptor: an XML file in the application folder holding the
/// application id, the initial window settings and the build settings (one `description`
/// `text` element per key, the key in its `lang` attribute).
struct ApplicationDescriptor {
    static constexpr const char* kFileName = "application.xml";

    std::string id;
    std::map<std::string, std::string> initialWindow;
    std::map<std::string, std::string> buildSettings;

    /// A setting of `initialWindow`, or nothing.
    std::optional<std::string> windowSetting(const std::string& name) const;
    /// A build setting by key, or nothing.
    std::optional<std::string> buildSetting(const std::string& key) const;

    /// Parses descriptor text. Malformed XML gives nothing and the reason in `error`.
    static std::optional<ApplicationDescriptor> parse(const std::string& xml,
                                                      std::string* error = nullptr);
    /// Reads the descriptor file; an unreadable or malformed file is logged and gives an
    /// empty descriptor, so start-up goes on with defaults.
    static ApplicationDescriptor load(const std::filesystem::path& file);
};

}  // namespace platform::runtime
