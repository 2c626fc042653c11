// Two runs of the generator write the same bytes: the seeds are fixed and the parallel
// scenes do not depend on which thread paints which.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "PackFiles.h"
#include "fakes/TempFolder.h"

namespace contentgen_test {
namespace {

std::string bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DeterminismTest, ASecondRunWritesTheSameFiles) {
    fakes::TempFolder out;
    // The font library keeps caches to the end of the process; in sanitizer builds those are
    // not the leaks this test is about.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 \"") + CONTENTGEN_EXE +
                                "\" --out \"" + out.path().string() +
                                "\" --only-scene 5 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* f : {"game/sceneData.xml", "ui/config.xml", "ui/story.xml",
                          "game/2x/scene5.xml", "scenes/2x/scene5.png", "scenes/1x/scene5.png",
                          "game/1x/bg5.jpg", "scenes/2x/fg5.png", "game/maps/map5.jpg"}) {
        const auto mine = bytes(out / f);
        EXPECT_FALSE(mine.empty()) << f;
        EXPECT_TRUE(mine == bytes(appDir() / f)) << f << " differs between two runs";
    }
}

}  // namespace
}  // namespace contentgen_test
