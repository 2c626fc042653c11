#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::storage {

/// Replaces a file's content so that a reader, or the next start after a crash, sees either
/// the old content or the new one, never a part: the bytes go to a temporary file in the same
/// folder, which is synced and renamed over the target, and the folder is synced last.
/// Returns false with the reason in `error` when any step fails; the old file then stays.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error);

}  // namespace platform::storage
