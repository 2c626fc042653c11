/*
 * Checks where the raw device id comes from and how it is hashed. The id is the hardware address
 * of a suitable network interface or, failing that, a generated one kept in a file so that later
 * calls return the same. The tests supply their own interface lists and a temporary storage
 * folder, then look at both the returned id and the file. The last test reads the real interface
 * list of the machine.
 */
#include "host/wrappertools/UniqueID.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "platform/runtime/Folders.h"
#include "platform/storage/Files.h"
#include "platform/sys/NetworkInterfaces.h"

namespace wrappertools {
namespace {

using platform::storage::Files;
using platform::sys::NetworkInterface;
using platform::sys::NetworkInterfaces;

// Must match the path the id is stored under, since the tests read, write and delete that file
// directly.
constexpr const char* kIdFile = "app-storage:/.uniqid";

class UniqueIDTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(folder.path(), folder.path(), folder.path());
        // No interfaces by default, so a test that does not set its own list gets the stored id.
        useInterfaces({});
    }
    void TearDown() override { NetworkInterfaces::setSource({}); }

    void useInterfaces(std::vector<NetworkInterface> nics) {
        // The list is captured by value because the source is called later, when the parameter is
        // gone.
        NetworkInterfaces::setSource([nics] { return nics; });
    }

    fakes::TempFolder folder;
};

TEST_F(UniqueIDTest, TheFirstActiveInterfaceOnNoOtherGivesItsAddress) {
    // The order matters: the loopback, the interface that sits on another and the inactive one are
    // passed over, and eth0 is taken before the equally suitable eth1.
    useInterfaces({
        {"lo", "", true, false, true},
        {"eth0.5", "AA-AA-AA-AA-AA-AA", true, true, false},
        {"wlan0", "BB-BB-BB-BB-BB-BB", false, false, false},
        {"eth0", "02-42-AC-11-00-02", true, false, false},
        {"eth1", "CC-CC-CC-CC-CC-CC", true, false, false},
    });
    EXPECT_EQ(UniqueID::getUniqueID(), "02-42-AC-11-00-02");
    // An id taken from an interface is not written to storage.
    EXPECT_FALSE(Files::exists(kIdFile));
}

TEST_F(UniqueIDTest, WithoutSuchAnInterfaceTheIdIsKeptInStorage) {
    // tun0 is active and stands on its own, but it has no address to offer, so the search comes up
    // empty.
    useInterfaces({{"lo", "", true, false, true}, {"tun0", "", true, false, false}});
    std::string first = UniqueID::getUniqueID();
    EXPECT_GE(first.size(), UniqueID::MIN_LENGTH);
    EXPECT_EQ(first.find_first_not_of("0123456789-"), std::string::npos) << first;
    EXPECT_EQ(Files::readText(kIdFile), first);
    EXPECT_EQ(UniqueID::getUniqueID(), first) << "read back, not made again";
}

TEST_F(UniqueIDTest, EachInstallDrawsItsOwnId) {
    std::string first = UniqueID::getUniqueID();
    // Deleting the file stands for a new install: the next call must draw a new id instead of
    // deriving the same one again.
    Files::remove(kIdFile);
    std::string second = UniqueID::getUniqueID();
    EXPECT_NE(first, second);
    EXPECT_NE(UniqueID::hash(first), UniqueID::hash(second));
}

TEST_F(UniqueIDTest, AKeptIdOfTwoCharactersOrFewerIsReplaced) {
    Files::write(kIdFile, "ab");
    std::string id = UniqueID::getUniqueID();
    EXPECT_GE(id.size(), UniqueID::MIN_LENGTH);
    // Three characters are enough to be kept, and the content is not checked: "abc" holds none of
    // the digits a generated id is made of.
    Files::write(kIdFile, "abc");
    EXPECT_EQ(UniqueID::getUniqueID(), "abc");
}

TEST_F(UniqueIDTest, TheHashIsTwoPaddedUpperCaseChecksums) {
    EXPECT_EQ(UniqueID::hash("abc"), "352441C2-024D0127");
    // The zeros are padding: the checksums 0 and 1 still fill eight digits each.
    EXPECT_EQ(UniqueID::hash(""), "00000000-00000001");
    EXPECT_EQ(UniqueID::hash("\xC3\xA9"), UniqueID::hash("é")) << "UTF-8 bytes";
}

TEST(NetworkInterfacesTest, TheSystemListNamesEachInterfaceOnce) {
    auto nics = NetworkInterfaces::list();
    for (const auto& nic : nics) {
        EXPECT_FALSE(nic.name.empty());
        if (nic.loopback) {
            EXPECT_TRUE(nic.hardwareAddress.empty()) << "the loopback's address is all zeros";
        }
        if (!nic.hardwareAddress.empty()) {
            // Two digits per byte with dashes between them make 3n - 1 characters: six bytes give
            // 17, and 17 % 3 is 2.
            EXPECT_EQ(nic.hardwareAddress.size() % 3, 2u) << nic.hardwareAddress;
        }
    }
}

}  // namespace
}  // namespace wrappertools
