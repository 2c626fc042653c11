#pragma once

#include <string_view>

namespace platform::storage {

/// True for a name that can stand alone as one file name: letters, digits, ".", "_", "-"
/// and blanks, no folder part, not "." or "..", at most 200 bytes. Names from outside
/// (store names, file names from a server) pass this before they reach a path.
bool isPlainName(std::string_view name);

}  // namespace platform::storage
