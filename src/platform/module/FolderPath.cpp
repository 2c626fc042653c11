/*
 * Judges a relative name by its text alone, without asking the file system, and joins it to the
 * folder if it passes.
 */
#include "platform/module/FolderPath.h"

#include <algorithm>

namespace platform::module {

std::optional<std::filesystem::path> FolderPath::resolve(const std::filesystem::path& folder,
                                                         const std::filesystem::path& relative,
                                                         std::string* error) {
    auto fail = [&](const std::string& reason) -> std::optional<std::filesystem::path> {
        if (error)
            *error = "refused path \"" + relative.string() + "\": " + reason;
        return std::nullopt;
    };
    // A name ending in a slash, such as "a/", has no file name either.
    if (relative.empty() || !relative.has_filename())
        return fail("no file name");
    // Joining an absolute path would drop the folder altogether.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        return fail("absolute paths are not allowed");
    }
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    if (std::any_of(relative.begin(), relative.end(),
                    [](const auto& part) { return part == ".."; })) {
        return fail("\"..\" is not allowed");
    }
    return folder / relative;
}

}  // namespace platform::module
