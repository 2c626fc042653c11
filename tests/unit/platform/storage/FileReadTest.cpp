/*
 * Makes readWholeFile fail in each of several ways and checks that the error names both the file
 * and the reason, then reads one file successfully. Failures come back in the result's error text,
 * not as exceptions.
 */
#include "platform/storage/FileRead.h"

#include <fstream>

#include <gtest/gtest.h>

#include "fakes/TempFolder.h"

using platform::storage::readWholeFile;

TEST(FileRead, EveryFailureIsAnErrorNamingTheFile) {
    fakes::TempFolder folder;
    std::filesystem::create_directories(folder / "a-folder.png");
    // The temporary stream closes at the end of this statement, so all ten bytes are on disk
    // before the reads.
    std::ofstream(folder / "big.json", std::ios::binary) << "0123456789";
    struct Case {
        std::filesystem::path file;
        size_t limit;
        const char* reason;
    };
    const Case cases[] = {
        {folder / "a-folder.png", SIZE_MAX, "is a folder"},
        {folder / "missing.png", SIZE_MAX, "No such file"},
        {folder / "big.json", 9, "is larger than 9 bytes"},
        // The first page of a process's memory is never mapped: reading it is a read error.
        {"/proc/self/mem", SIZE_MAX, "read error"},
    };
    for (const auto& c : cases) {
        auto content = readWholeFile(c.file, c.limit);
        EXPECT_FALSE(content.ok()) << c.file;
        EXPECT_NE(content.error.find(c.file.string()), std::string::npos) << content.error;
        EXPECT_NE(content.error.find(c.reason), std::string::npos) << content.error;
    }
    // The limit is inclusive: ten bytes pass with a limit of 10, while the same file failed above
    // with 9.
    auto whole = readWholeFile(folder / "big.json", 10);
    EXPECT_TRUE(whole.ok()) << whole.error;
    EXPECT_EQ(whole.bytes, "0123456789");
}
