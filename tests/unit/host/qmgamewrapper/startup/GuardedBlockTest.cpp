/*
 * Checks that runGuarded turns whatever a block throws into a false result and log text, and
 * returns true for a block that ends normally. A host with debug output switched on must exist
 * first, since the expected text is written as debug lines.
 */
#include "host/qmgamewrapper/startup/GuardedBlock.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::startup {
namespace {

using platform::runtime::LogCapture;

struct Case {
    FailureDetail detail;
    std::vector<std::string> lines;
};

TEST(GuardedBlockTest, AFailingBlockWritesItsLineInTheFormItAsksFor) {
    // The appended form adds no separator: "Error setting up it" and "no network" join into "Error
    // setting up itno network".
    const std::vector<Case> cases = {
        {FailureDetail::LineOnly, {"[DEBUG] Error setting up it"}},
        {FailureDetail::MessageOnNextLine, {"[DEBUG] Error setting up it", "[DEBUG] no network"}},
        {FailureDetail::MessageAppended, {"[DEBUG] Error setting up itno network"}},
    };
    for (const auto& c : cases) {
        QMGameWrapper host;
        host.setDebugOutput("true");
        LogCapture log;
        EXPECT_FALSE(runGuarded(
            "Error setting up it", [] { throw std::runtime_error("no network"); }, c.detail));
        EXPECT_EQ(log.lines(), c.lines);
    }
}

TEST(GuardedBlockTest, AnythingThrownIsCaughtAndAGoodBlockRunsThrough) {
    QMGameWrapper host;
    host.setDebugOutput("true");
    LogCapture log;
    // An int carries no message, so "unknown error" takes its place.
    EXPECT_FALSE(runGuarded(
        "Error one", [] { throw 42; }, FailureDetail::MessageAppended));
    bool ran = false;
    EXPECT_TRUE(runGuarded("Error two", [&ran] { ran = true; }));
    EXPECT_TRUE(ran);
    // Comparing the whole list also shows that the good block wrote nothing.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"[DEBUG] Error oneunknown error"}));
}

}  // namespace
}  // namespace qmgamewrapper::startup
