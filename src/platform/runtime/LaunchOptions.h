#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::runtime {

/// The command line every executable takes.
struct LaunchOptions {
    bool headless = false;
    /// A headless run draws every frame, not only those whose pixels are read.
    bool drawEveryFrame = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<double> dpi;
    std::optional<std::filesystem::path> appDir;
    std::optional<std::filesystem::path> storageDir;
    std::optional<std::filesystem::path> documentsDir;
    /// A headless run with no script stops after this much virtual time.
    double runMs = 3000;
    std::optional<uint64_t> seed;
    /// Native extensions the program replaces with desktop stand-ins, each named as the
    /// program understands it (--stand-in, repeatable).
    std::vector<std::string> standIns;
    /// Arguments that are not options, handed to the app's invoke event.
    std::vector<std::string> arguments;

    /// Parses argv; an unknown option or a bad value gives nothing and the reason in `error`.
    static std::optional<LaunchOptions> parse(int argc, const char* const* argv,
                                              std::string* error);
    static const char* usage();
};

}  // namespace platform::runtime
