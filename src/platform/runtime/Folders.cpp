/*
 * Holds the three root paths in one static struct that starts with relative defaults and is
 * replaced as a whole by configure. configureDefaults works out the paths from the executable and
 * the environment, then goes through configure too.
 */
#include "platform/runtime/Folders.h"

#include <cstdlib>
#include <system_error>

#include "platform/runtime/Log.h"

namespace platform::runtime {

namespace {
struct Roots {
    std::filesystem::path application{"app"};
    std::filesystem::path storage{"storage"};
    std::filesystem::path documents{"documents"};
};
Roots& roots() {
    static Roots r;
    return r;
}

void ensureFolder(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    // A failure is only logged, so start-up goes on and later writes to the folder are where it
    // shows.
    if (ec)
        Log::debug("Cannot create folder " + p.string() + ": " + ec.message());
}
}  // namespace

const std::filesystem::path& Folders::application() {
    return roots().application;
}
const std::filesystem::path& Folders::storage() {
    return roots().storage;
}
const std::filesystem::path& Folders::documents() {
    return roots().documents;
}

void Folders::configure(std::filesystem::path application, std::filesystem::path storage,
                        std::filesystem::path documents) {
    // This assigns into the same object, so references handed out earlier stay valid but now read
    // the new paths.
    roots() = {std::move(application), std::move(storage), std::move(documents)};
    ensureFolder(roots().storage);
    ensureFolder(roots().documents);
}

void Folders::configureDefaults(const std::filesystem::path& executable, const std::string& appId) {
    std::error_code ec;
    // An executable at /opt/game/bin/run gives /opt/game/app. If the path cannot be resolved, exe
    // is empty and app becomes the relative path "app".
    auto exe = std::filesystem::weakly_canonical(executable, ec);
    auto app = exe.parent_path().parent_path() / "app";
    std::filesystem::path data;
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        data = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        data = std::filesystem::path(home) / ".local" / "share";
    } else {
        data = std::filesystem::temp_directory_path();
    }
    auto base = data / (appId.empty() ? "hidden-objects" : appId);
    configure(app, base / "Local Store", base / "Documents");
}

}  // namespace platform::runtime
