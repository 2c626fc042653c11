/*
 * Checks how an action text is split into calls, which handlers hear each call, and what is logged
 * when nobody does. The fixture's recording handlers write what they hear into one list, and the
 * tests compare that list and the captured log after running a text. Registrations are static and
 * shared by the whole process, so they are cleared after each test. The later tests cover repeated
 * registration, the default handlers, registering from inside a handler, and the two bounds that
 * end actions which call themselves.
 */
#include "host/qmgamewrapper/overlays/ActionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Log.h"

namespace qmgamewrapper::overlays {
namespace {

/// Records every call its handlers hear as "name:arg|arg".
class ActionManagerTest : public ::testing::Test {
protected:
    // The recorders hold a pointer to this fixture, so they must be gone before it is destroyed.
    void TearDown() override { ActionManager::clear(); }

    ActionManager::Handler recorder(const std::string& name) {
        // Each call makes a new handler, and unregistering goes by that handler and not by what it
        // does, so a test that wants to unregister must keep the one it registered.
        return ActionManager::handler([this, name](const ActionManager::Arguments& args) {
            std::string line = name + ":";
            for (size_t i = 0; i < args.size(); ++i)
                line += (i ? "|" : "") + args[i];
            heard.push_back(line);
        });
    }
    void listen(const std::string& name) { ActionManager::registerAction(name, recorder(name)); }

    std::vector<std::string> heard;
};

TEST_F(ActionManagerTest, TextsSplitIntoCallsAndFieldsAsTheyStand) {
    struct Case {
        const char* text;
        std::vector<std::string> heard;
        std::vector<std::string> unhandled;
    };
    // Only ';' and ',' separate, and nothing is trimmed: "setVar, x, y" gives the fields " x" and
    // " y", recorded as "setVar: x| y". An empty piece between or after semicolons is still a
    // call, with an empty name.
    const Case cases[] = {
        {"a", {"a:"}, {}},
        {"b,1,2", {"b:1|2"}, {}},
        {"a;;b", {"a:", "b:"}, {"Unhandled action: "}},
        {"a;", {"a:"}, {"Unhandled action: "}},
        {"", {}, {"Unhandled action: "}},
        {"setVar, x, y", {"setVar: x| y"}, {}},
        {"SetVar, x, y", {}, {"Unhandled action: SetVar"}},
        {"setVar,,", {"setVar:|"}, {}},
        {"showMenuA", {"showMenuA:"}, {}},
        {"showMenu,1", {}, {"Unhandled action: showMenu"}},
        {"showMenuA ,1", {}, {"Unhandled action: showMenuA "}},
    };
    for (const char* name : {"a", "b", "setVar", "showMenuA"})
        listen(name);
    for (const auto& c : cases) {
        heard.clear();
        // A fresh capture per case keeps an earlier case's lines from satisfying this one.
        platform::runtime::LogCapture log;
        ActionManager::doAction(c.text);
        EXPECT_EQ(heard, c.heard) << c.text;
        for (const auto& line : c.unhandled)
            EXPECT_TRUE(log.contains(line)) << c.text;
        if (c.unhandled.empty()) {
            EXPECT_FALSE(log.contains("Unhandled action")) << c.text;
        }
    }
}

TEST_F(ActionManagerTest, AHandlerRunsOncePerRegistration) {
    auto h = recorder("x");
    ActionManager::registerAction("x", h);
    ActionManager::registerAction("x", h);
    ActionManager::doAction("x");
    EXPECT_EQ(heard.size(), 2u);
    // Takes away one of the two registrations, so the next action is heard once.
    ActionManager::unregisterAction("x", h);
    ActionManager::unregisterAction("x", recorder("x"));  // never registered
    ActionManager::unregisterAction("nothing", h);
    heard.clear();
    ActionManager::doAction("x");
    EXPECT_EQ(heard, std::vector<std::string>{"x:"});
    ActionManager::unregisterAction("x", h);
    platform::runtime::LogCapture log;
    ActionManager::doAction("x");
    EXPECT_TRUE(log.contains("Unhandled action: x"));
}

TEST_F(ActionManagerTest, TheDefaultHandlersHearEachUnhandledCallWhole) {
    listen(ActionManager::DEFAULT);
    listen("known");
    // The default handler gets the call as one argument; split fields would have been recorded
    // with '|' between them.
    ActionManager::doAction("foo,1,2");
    ActionManager::doAction("foo,1;bar;known,3");
    EXPECT_EQ(heard, (std::vector<std::string>{"DEFAULT:foo,1,2", "DEFAULT:foo,1", "DEFAULT:bar",
                                               "known:3"}));
    ActionManager::clear();
    heard.clear();
    platform::runtime::LogCapture log;
    ActionManager::doAction("foo");
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.contains("Unhandled action: foo"));
    EXPECT_FALSE(log.contains("default handler"));
}

TEST_F(ActionManagerTest, RegistrationsMadeDuringACallCountFromTheNextCall) {
    auto late = recorder("late");
    ActionManager::registerAction("x", ActionManager::handler([&](const auto&) {
                                      ActionManager::registerAction("x", late);
                                  }));
    // The second action hears only the "late" added by the first; the one it adds itself waits for
    // a third.
    ActionManager::doAction("x");
    EXPECT_TRUE(heard.empty());
    ActionManager::doAction("x");
    EXPECT_EQ(heard, std::vector<std::string>{"late:"});
}

TEST_F(ActionManagerTest, ActionsThatKeepCallingThemselvesStop) {
    struct Case {
        const char* again;
        const char* logged;
    };
    // One call per run only goes deeper and meets the nesting bound. Four calls per run multiply
    // at each level, so the total count has to be bounded as well.
    for (const auto& c : {Case{"loop", "Actions nest deeper than"},
                          Case{"loop;loop;loop;loop", "more than 1000 calls"}}) {
        int runs = 0;
        ActionManager::clear();
        ActionManager::registerAction("loop", ActionManager::handler([&](const auto&) {
                                          ++runs;
                                          ActionManager::doAction(c.again);
                                      }));
        platform::runtime::LogCapture log;
        ActionManager::doAction("loop");
        EXPECT_LE(runs, ActionManager::MAX_CALLS) << c.again;
        EXPECT_TRUE(log.contains(c.logged)) << c.again;
        // The next action starts with a fresh allowance.
        runs = 0;
        // The handler refers to this pass's locals and must not outlive them.
        ActionManager::clear();
        listen("once");
        ActionManager::doAction("once");
        EXPECT_EQ(heard.back(), "once:");
    }
}

}  // namespace
}  // namespace qmgamewrapper::overlays
