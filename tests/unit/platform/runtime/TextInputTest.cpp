/*
 * Checks that typed text reaches the subscribers of the process-wide TextInput, whichever way it
 * enters: as window events through InputPump, as a scenario command through ScenarioRunner, or by
 * a direct call. The fixture subscribes once for each test and records what it hears as strings,
 * so the tests compare whole sequences. The scenario command that resizes the open window is
 * checked here too.
 */
#include "platform/runtime/TextInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime/InputPump.h"
#include "platform/runtime/Scenario.h"
#include "platform/runtime/ScenarioRunner.h"

using namespace platform::runtime;

namespace {

struct TextInputFixture : ::testing::Test {
    // A virtual clock drives the loop, so frames run without waiting for real time.
    RunLoop loop{std::make_shared<VirtualClock>(0.0)};
    std::vector<std::string> typed;
    // Declared after typed, so it is destroyed before the vector that its callback writes to. A
    // backspace is recorded as a marker string to keep its place among the typed texts.
    LoopHandle listening = TextInput::instance().subscribe([this](const TextInput::Typed& t) {
        typed.push_back(t.backspace ? "<backspace>" : t.text);
    });
};

TEST_F(TextInputFixture, TheWindowsTypingAndBackspaceReachTheListeners) {
    WindowSettings s;
    s.headless = true;
    std::string error;
    auto window = Window::open(s, &error);
    ASSERT_TRUE(window) << error;
    Input input;
    InputPump pump(*window, input);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array of 32 bytes, so the string and its terminator must
    // fit.
    std::strcpy(e.text.text, "é!");
    pump.handle(e);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    pump.handle(key);
    key.key.repeat = 1;  // held down: deletes again
    pump.handle(key);
    EXPECT_EQ(typed, (std::vector<std::string>{"é!", "<backspace>", "<backspace>"}));
}

TEST_F(TextInputFixture, TheScenarioCommandTypesTheRestOfTheLine) {
    std::string error;
    // The text is everything after the first space, so the two spaces inside it must survive
    // parsing.
    auto s = Scenario::parse("type Kit.Box15  and more\n", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->commands()[0].verb, Scenario::Command::Verb::Type);
    EXPECT_FALSE(Scenario::parse("type\n", &error));
    EXPECT_NE(error.find("type needs the text"), std::string::npos) << error;

    Input input;
    ScenarioRunner runner(loop, input);
    auto frames = loop.frameCount();
    auto result = runner.run(*s);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(typed, std::vector<std::string>{"Kit.Box15  and more"});
    // Typing takes one frame, however long the text is.
    EXPECT_EQ(loop.frameCount() - frames, 1u);
}

TEST_F(TextInputFixture, TheScenarioCommandResizesTheWindow) {
    std::string error;
    EXPECT_FALSE(Scenario::parse("resize 600\n", &error));
    // A size needs two numbers, and zero is refused as a width.
    EXPECT_FALSE(Scenario::parse("resize 0 600\n", &error));
    EXPECT_NE(error.find("resize needs"), std::string::npos) << error;
    auto s = Scenario::parse("resize 120 90\n", &error);
    ASSERT_TRUE(s) << error;
    Input input;
    // The runner gets no window, only the loop and the input. The same parsed scenario therefore
    // fails before a window is open and succeeds afterwards.
    ScenarioRunner runner(loop, input);
    EXPECT_FALSE(runner.run(*s).ok);  // no window to resize
    WindowSettings settings;
    settings.headless = true;
    auto window = Window::open(settings, &error);
    ASSERT_TRUE(window) << error;
    auto result = runner.run(*s);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(window->width(), 120);
    EXPECT_EQ(window->height(), 90);
}

TEST_F(TextInputFixture, AListenerGoneMeanwhileHearsNothing) {
    LoopHandle second;
    int heard = 0;
    // The first listener drops the second one's handle while the text is still being sent. The
    // second comes later in subscription order, so it must be skipped in that same round. It is
    // declared above so that this lambda can capture it.
    LoopHandle first = TextInput::instance().subscribe([&](const auto&) { second = {}; });
    second = TextInput::instance().subscribe([&](const auto&) { ++heard; });
    TextInput::instance().type("a");
    EXPECT_EQ(heard, 0);
    TextInput::instance().type("");  // nothing typed, nothing sent
    EXPECT_EQ(typed, std::vector<std::string>{"a"});
}

}  // namespace
