#include "platform/runtime/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::runtime {
namespace {

std::optional<LaunchOptions> parse(std::vector<const char*> args, std::string* error = nullptr) {
    // An argv starts with the program's name, so one is put in front of the test's arguments.
    args.insert(args.begin(), "program");
    return LaunchOptions::parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(LaunchOptionsTest, StandInsKeepTheirOrder) {
    auto options = parse({"--headless", "--stand-in", "loopme:refuse", "--stand-in", "heyzap"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->standIns, (std::vector<std::string>{"loopme:refuse", "heyzap"}));
    EXPECT_TRUE(parse({})->standIns.empty());
}

TEST(LaunchOptionsTest, AStandInNeedsAName) {
    // An option at the end of the line and one followed by an empty string are refused alike.
    for (const auto& args :
         std::vector<std::vector<const char*>>{{"--stand-in"}, {"--stand-in", ""}}) {
        std::string error;
        EXPECT_FALSE(parse(args, &error));
        EXPECT_EQ(error, "--stand-in needs a name");
    }
}

}  // namespace
}  // namespace platform::runtime
