/*
 * Makes a randomly named folder for a test and deletes it with its contents on destruction.
 */
#include "fakes/TempFolder.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fakes {

TempFolder::TempFolder() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("ho-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::error_code ec;
        // The result is false for a folder that already exists, so another's folder is not
        // adopted; the next attempt draws a new name.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // With an error code, a failed removal does not throw from the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace fakes
