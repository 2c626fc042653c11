/*
 * Checks which channel names the poll wrapper accepts, that wrapper objects share one native
 * context, and what happens when the native extension is absent. The tests call QMNotifyExtension
 * and read what reached a scripted extension, or the log when none is installed. The registry is
 * cleared after each test because the last one depends on finding no extension there.
 */
#include "host/qmnotifyservice/QMNotifyExtension.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/runtime/Log.h"

namespace qmnotifyservice {
namespace {

using platform::runtime::LogCapture;
using platform::value::List;

class QMNotifyExtensionTest : public ::testing::Test {
protected:
    void TearDown() override { platform::ext::ExtensionRegistry::clear(); }
};

TEST_F(QMNotifyExtensionTest, OnlyLettersDigitsAndUnderscoresNameAChannel) {
    auto native = platform::ext::ScriptedExtension::install(QMNotifyExtension::EXTENSION_ID);
    native->reply("initExtension", {});
    native->reply("checkPollService", {});
    QMNotifyExtension polls;
    // The empty name is accepted too: the rule forbids characters, it does not ask for a length.
    for (const char* good : {"news", "News_2", ""})
        EXPECT_NO_THROW(polls.checkPollService(good, "googleplay")) << good;
    // The last name ends in the two UTF-8 bytes of an accented letter, so only ASCII letters count
    // as letters.
    for (const char* bad : {"bad-name", "bad.name", "bad name", "caf\xC3\xA9"}) {
        try {
            polls.checkPollService(bad, "googleplay");
            ADD_FAILURE() << bad << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), QMNotifyExtension::BAD_CHANNEL);
        }
    }
    // Three good names arrived and the four bad ones did not, so the name is checked before the
    // native call.
    EXPECT_EQ(native->callCount("checkPollService"), 3u);
    EXPECT_EQ(native->calls().back().args, (List{"", "googleplay"}));
}

TEST_F(QMNotifyExtensionTest, TheContextIsSharedAndStartedOnce) {
    auto native = platform::ext::ScriptedExtension::install(QMNotifyExtension::EXTENSION_ID);
    native->reply("initExtension", {});
    native->reply("checkPollService", {});
    QMNotifyExtension first;
    QMNotifyExtension second;
    second.checkPollService("news", "amazon");
    // Two wrappers were constructed, yet the native start-up ran once.
    EXPECT_EQ(native->callCount("initExtension"), 1u);
    EXPECT_EQ(native->calls().back().contextType, QMNotifyExtension::CONTEXT_TYPE);
}

TEST_F(QMNotifyExtensionTest, WithoutTheExtensionNothingIsPolledAndItSaysSo) {
    LogCapture log;
    QMNotifyExtension polls;
    EXPECT_NO_THROW(polls.checkPollService("news", "amazon"));
    // A bad name throws even when there is nothing to poll, so a caller's mistake does not depend
    // on the platform.
    EXPECT_THROW(polls.checkPollService("bad.name", "amazon"), std::invalid_argument);
    // The whole log is compared: the missing context is reported once, and the two polls add no
    // lines of their own.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"in QMNotifyExtension Constructor",
                                                     "Creating extension context.",
                                                     "Failed to create extension context."}));
}

}  // namespace
}  // namespace qmnotifyservice
