/*
 * Checks how the native list of installed packages, one row of text per package with id and label
 * split by a tab, becomes package records, ids and labels. The tests script the native answer and
 * also cover a missing extension and a failing one, which callers see in different ways.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/wrappertools/PackageInfo.h"
#include "host/wrappertools/WrapperTools.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"

namespace wrappertools {
namespace {

using Strings = std::vector<std::string>;

class InstalledPackagesTest : public ::testing::Test {
protected:
    void TearDown() override { platform::ext::ExtensionRegistry::clear(); }
};

TEST_F(InstalledPackagesTest, RowsSplitAtTheirTab) {
    // No tab gives no label, a tab with nothing after it gives an empty label, and text after a
    // second tab is ignored.
    auto plain = PackageInfo::parseFromTabbedRow("com.example.game");
    EXPECT_EQ(plain.packageId, "com.example.game");
    EXPECT_EQ(plain.label, std::nullopt);
    auto empty = PackageInfo::parseFromTabbedRow("com.example.game\t");
    EXPECT_EQ(empty.label, "");
    auto more = PackageInfo::parseFromTabbedRow("com.example.game\tGame\textra");
    EXPECT_EQ(more.label, "Game");
}

TEST_F(InstalledPackagesTest, TheListSkipsShortRowsAndEmptyLabels) {
    EXPECT_EQ(WrapperTools::getInstalledPackages(), std::nullopt);
    EXPECT_EQ(WrapperTools::getInstalledPackageLabels(), std::nullopt);
    auto native = platform::ext::ScriptedExtension::install(WrapperTools::EXTENSION_ID);
    // The row with the id "short" and the blank row are dropped. Of the three packages left, the
    // second has an empty label and the third has none, so three ids but just one label come out.
    native->reply("getInstalledPackages",
                  "com.example.one\tOne\nshort\tS\n\ncom.example.two\t\ncom.example.three");
    EXPECT_EQ(WrapperTools::getInstalledPackageIDs(),
              (Strings{"com.example.one", "com.example.two", "com.example.three"}));
    EXPECT_EQ(WrapperTools::getInstalledPackageLabels(), (Strings{"One"}));
    EXPECT_EQ(WrapperTools::getInstalledPackages()->size(), 3u);
}

TEST_F(InstalledPackagesTest, ANativeFailureReachesTheCaller) {
    auto native = platform::ext::ScriptedExtension::install(WrapperTools::EXTENSION_ID);
    native->fail("getInstalledPackages", "no permission");
    // Only a missing extension gives an empty optional; a native error is thrown on, so callers
    // must be ready for both.
    EXPECT_THROW(WrapperTools::getInstalledPackageIDs(), std::runtime_error);
    EXPECT_THROW(WrapperTools::getInstalledPackages(), std::runtime_error);
    EXPECT_THROW(WrapperTools::getInstalledPackageLabels(), std::runtime_error);
}

}  // namespace
}  // namespace wrappertools
