#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::module {

/// A check of module bytes before the dynamic loader sees them. The loader maps the segments
/// an ELF header names without checking that the file holds them, and touching a mapped page
/// past the end of the file kills the process; so a truncated or forged file is refused here.
class ElfImage {
public:
    /// True when the bytes are a shared object of this machine's word size whose header and
    /// loadable segments lie inside the bytes; otherwise false and the reason in `error`.
    static bool check(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
};

}  // namespace platform::module
