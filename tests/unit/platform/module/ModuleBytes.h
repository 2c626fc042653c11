#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform::module::test {

/// The whole content of a file, or nothing when it cannot be read.
std::vector<uint8_t> readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

/// The bytes of the counter module and of the plain library built beside the tests.
std::vector<uint8_t> counterModuleBytes();
std::vector<uint8_t> plainLibraryBytes();

}  // namespace platform::module::test
