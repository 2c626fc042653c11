#pragma once

#include <filesystem>

namespace contentgen {

/// The application descriptor: id, initial window and the build settings of the desktop build.
struct DescriptorFile {
    static void write(const std::filesystem::path& file);
};

}  // namespace contentgen
