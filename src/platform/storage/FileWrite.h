#pragma once

#include <cstddef>

namespace platform::storage {

/// Writes all size bytes to an open descriptor, going on after short writes and signals.
/// False on an error, with errno telling why.
bool writeAll(int fd, const void* data, size_t size);

}  // namespace platform::storage
