// Generates the demo content pack (the application folder) at build time.
//   contentgen --out <app folder> [--preview <folder>] [--only-scene <n>]
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "PackWriter.h"

namespace {

// Reads flags in pairs with their values; a repeated flag overwrites the earlier value. Returns
// false on an unknown flag, and `options` may then be partly filled.
bool parse(int argc, char** argv, contentgen::PackOptions& options) {
    for (int k = 1; k + 1 < argc; k += 2) {
        const std::string flag = argv[k], value = argv[k + 1];
        if (flag == "--out")
            options.appDir = value;
        else if (flag == "--preview")
            options.previewDir = value;
        else if (flag == "--only-scene" &&
                 value.find_first_not_of("0123456789") == std::string::npos && !value.empty() &&
                 value.size() < 4)
            options.onlyScene = std::stoi(value);
        else
            return false;
    }
    // The program name plus whole pairs gives an odd count. With "--out a --preview" argc is 4,
    // the loop skips the lone flag, and this test rejects it.
    return argc % 2 == 1 && !options.appDir.empty();
}

}  // namespace

// Exit codes are 2 for bad arguments, 1 for a failed write and 0 for success.
int main(int argc, char** argv) {
    contentgen::PackOptions options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: contentgen --out <folder> [--preview <folder>] [--only-scene <n>]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        contentgen::PackWriter::write(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentgen: %s\n", e.what());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("contentgen: content pack written to %s in %.1f s\n", options.appDir.c_str(),
                seconds);
    return 0;
}
