/*
 * Moves whole files between disk and memory for the module tests, in binary mode so that no byte
 * is translated. The two module getters read their file anew on each call, so a test may damage
 * its copy freely.
 */
#include "ModuleBytes.h"

#include <fstream>

namespace platform::module::test {

std::vector<uint8_t> readFile(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes(std::filesystem::file_size(file));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    // Lets tests write to nested paths in an empty temporary folder; folders that exist already
    // are no error.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> counterModuleBytes() {
    return readFile(HO_FAKE_MODULE_FILE);
}

std::vector<uint8_t> plainLibraryBytes() {
    return readFile(HO_FAKE_PLAIN_LIBRARY_FILE);
}

}  // namespace platform::module::test
