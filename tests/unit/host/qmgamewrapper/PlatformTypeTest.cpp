/*
 * Checks the names given for seven platform codes, and that 17, one past opera's 16, and the
 * negative code -1 both give "unknown".
 */
#include "host/qmgamewrapper/PlatformType.h"

#include <gtest/gtest.h>

namespace qmgamewrapper {
namespace {

TEST(PlatformTypeTest, CodesGiveTheirNamesAndOthersUnknown) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "nook"},     {2, "desktop"}, {6, "googleplay"}, {9, "ios"},     {11, "mobiroo"},
        {15, "mobile8"}, {16, "opera"},  {17, "unknown"},   {-1, "unknown"}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(PlatformType::platformToString(code), name) << code;
}

}  // namespace
}  // namespace qmgamewrapper
