/*
 * Checks scenario scripts from text to effect. Parsing turns lines into commands or refuses the
 * script with the number of the bad line; the runner then carries the commands out in order,
 * moving the loop's clock and pushing pointer events, and stops at the first failure. Names are
 * looked up in the tree a SceneProbe dumps, which here is a fixed one. The fixture records the
 * events and their frames, so tests can tell both what was sent and when.
 */
#include "platform/runtime/Scenario.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "fakes/TempFolder.h"
#include "platform/media/ImageDecoder.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/ScenarioRunner.h"
#include "platform/runtime/SceneProbe.h"
#include "platform/value/Json.h"

using namespace platform::runtime;
using platform::value::List;
using platform::value::Value;

namespace {
// Builds one object in the record form that a probe's dump returns. Bounds are in stage
// coordinates and not relative to the parent.
Value node(const std::string& name, double x, double y, double w, double h, bool visible,
           List children = {}) {
    auto n = Value::record();
    n.set("class", "test::Sprite");
    n.set("name", name);
    auto bounds = Value::record();
    bounds.set("x", x);
    bounds.set("y", y);
    bounds.set("width", w);
    bounds.set("height", h);
    n.set("bounds", bounds);
    n.set("visible", visible);
    n.set("touchable", true);
    n.set("children", Value(std::move(children)));
    return n;
}

// stage (0,0 480x800)
// ├── card (10,20 100x50)
// │   └── label (20,30 40x10)
// └── hud (hidden)
//     └── button (100,200 40x20)
struct FakeProbe : SceneProbe {
    Value dump() const override {
        // The button's own visible flag is true while its parent hud is hidden. Finding it hidden
        // thus takes a look at its ancestors and not just at the object.
        return node("stage", 0, 0, 480, 800, true,
                    {node("card", 10, 20, 100, 50, true, {node("label", 20, 30, 40, 10, true)}),
                     node("hud", 0, 0, 480, 800, false, {node("button", 100, 200, 40, 20, true)})});
    }
};

std::string readFile(const std::filesystem::path& p) {
    // Binary mode keeps the bytes of a PNG unchanged on platforms that translate line ends.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Order matters here: the loop and input come before the handles that hook into them, and the
// vectors before the subscription that fills them, so destruction in reverse unhooks first.
struct ScenarioFixture : ::testing::Test {
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>(0.0);
    RunLoop loop{clock};
    Input input;
    LoopHandle delivery = input.deliverEachFrame(loop);
    FakeProbe probe;
    // The name given here is the key under which this tree appears in a dump file.
    LoopHandle registered = SceneProbe::add("gpu", probe);
    std::vector<PointerEvent> events;
    // Runs parallel to events: entry i is the frame in which event i was delivered.
    std::vector<uint64_t> eventFrames;
    LoopHandle listening = input.subscribe([this](const PointerEvent& e) {
        events.push_back(e);
        eventFrames.push_back(loop.frameCount());
    });
    ScenarioRunner runner{loop, input};

    ScenarioResult play(const std::string& script) {
        std::string error;
        auto s = Scenario::parse(script, &error);
        // A parse error has no script name in it and starts with "line N", whereas a failure
        // during the run starts with "test.txt: line N".
        if (!s)
            return {false, 1, error};
        return runner.run(*s, "test.txt");
    }
};
}  // namespace

TEST(ScenarioParse, RefusesBadLinesNamingThem) {
    struct Case {
        const char* line;
        const char* why;
    };
    // Covers a missing argument, one of the wrong kind and one out of range. A wait can be
    // negative, huge or no number at all; a frame count must be whole; a pinch can't scale to 0; a
    // swipe can't have a negative length.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "wait needs"},
        {"wait -5", "wait needs"},
        {"wait 1e30", "wait needs"},
        {"wait soon", "wait needs"},
        {"frames 1.5", "frames needs"},
        {"tap", "tap needs"},
        {"key", "key needs"},
        {"key escape", "key needs"},
        {"dump", "dump needs"},
        {"screenshot", "screenshot needs"},
        {"expect visible", "expect needs"},
        {"expect sideways card", "expect needs"},
        {"drag 1 2 3 4", "drag needs"},
        {"drag 1 2 3 4 90000", "drag needs"},
        {"pinch 10 10 0 100", "pinch needs"},
        {"pinch 10 10 2", "pinch needs"},
        {"swipe 10 10 sideways 50 100", "swipe needs"},
        {"swipe 10 10 left -5 100", "swipe needs"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The bad line is the fourth: the comment and the blank line are skipped but still
        // counted.
        auto s = Scenario::parse("# a comment\n\nwait 10\n" + std::string(c.line) + "\n", &error);
        EXPECT_FALSE(s) << c.line;
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test.
        EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(ScenarioParse, ReadsEveryCommandForm) {
    std::string error;
    // Takes in a trailing comment, leading spaces and names with spaces in them. Two numbers after
    // tap make a point and other text makes a name, so "Play Button" stays whole.
    auto s = Scenario::parse(
        "wait 250 # settle\n  frames 3\ntap 12.5 40\ntap hud/button\ntap Play Button\n"
        "key back\nkey 65\ndump out/tree.json\nscreenshot my shot.png\n"
        "expect hidden hud/button\n",
        &error);
    ASSERT_TRUE(s) << error;
    using V = Scenario::Command::Verb;
    const auto& c = s->commands();
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[0].verb, V::Wait);
    EXPECT_EQ(c[0].number, 250);
    EXPECT_EQ(c[1].verb, V::Frames);
    // The line is kept with its command so that a failure during the run can name it.
    EXPECT_EQ(c[1].line, 2);
    EXPECT_EQ(c[2].verb, V::TapPoint);
    EXPECT_EQ(c[2].number2, 40);
    EXPECT_EQ(c[3].verb, V::TapName);
    EXPECT_EQ(c[4].text, "Play Button");
    // The word back is turned into its key code while parsing, so both forms of key end up as a
    // number.
    EXPECT_EQ(c[5].number, keys::BACK);
    EXPECT_EQ(c[6].number, 65);
    EXPECT_EQ(c[8].text, "my shot.png");
    EXPECT_EQ(c[9].expectation, Scenario::Command::Expectation::Hidden);
    EXPECT_EQ(c[9].text, "hud/button");
}

TEST(ScenarioParse, ReadsGesturesAndASwipeAsADrag) {
    std::string error;
    auto s =
        Scenario::parse("drag 1 2 3 4 50\npinch 10 20 0.5 100\nswipe 10 20 up 30 80\n", &error);
    ASSERT_TRUE(s) << error;
    using V = Scenario::Command::Verb;
    const auto& c = s->commands();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].verb, V::Drag);
    EXPECT_EQ(c[0].values, (std::vector<double>{1, 2, 3, 4, 50}));
    EXPECT_EQ(c[1].verb, V::Pinch);
    EXPECT_EQ(c[1].values, (std::vector<double>{10, 20, 0.5, 100}));
    EXPECT_EQ(c[2].verb, V::Drag);
    // A swipe has no verb of its own. Up by 30 from (10, 20) is a drag to (10, -10), as y grows
    // downwards; the end may lie off the stage. The last value is the duration.
    EXPECT_EQ(c[2].values, (std::vector<double>{10, 20, 10, -10, 80}));
}

// At 60 frames a second a 50 ms drag takes three steps: a press, a move each frame and a
// release, each in a frame of its own, as a finger would.
TEST_F(ScenarioFixture, DragPressesMovesAFrameAtATimeAndReleases) {
    auto r = play("drag 10 20 70 50 50\n");
    ASSERT_TRUE(r.ok) << r.message;
    using K = PointerEvent::Kind;
    struct Want {
        K kind;
        double x, y;
    };
    // The way is 60 across and 30 down, so each of the three steps moves by 20 and 10. The last
    // move already reaches the end, and the release repeats that position.
    const Want want[] = {{K::Down, 10, 20},
                         {K::Move, 30, 30},
                         {K::Move, 50, 40},
                         {K::Move, 70, 50},
                         {K::Up, 70, 50}};
    ASSERT_EQ(events.size(), std::size(want));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, want[i].kind) << i;
        // Drags come from touch id 1, as a finger's would, while taps use id 0.
        EXPECT_EQ(events[i].id, 1) << i;
        EXPECT_NEAR(events[i].x, want[i].x, 1e-9) << i;
        EXPECT_NEAR(events[i].y, want[i].y, 1e-9) << i;
        if (i > 0) {
            // Exactly one frame apart: no two events share a frame and no frame is left out.
            EXPECT_EQ(eventFrames[i], eventFrames[i - 1] + 1) << i;
        }
    }
}

TEST_F(ScenarioFixture, WaitAdvancesTheVirtualClockExactly) {
    auto r = play("wait 250\nwait 0\nwait 0.5\n");
    ASSERT_TRUE(r.ok) << r.message;
    // 250 + 0 + 0.5 is 250.5: waits are not rounded to whole frames, and a wait of 0 is valid.
    EXPECT_DOUBLE_EQ(loop.now(), 250.5);
}

TEST_F(ScenarioFixture, FramesRunThatManyFrames) {
    auto before = loop.frameCount();
    ASSERT_TRUE(play("frames 5\n").ok);
    EXPECT_EQ(loop.frameCount() - before, 5u);
}

TEST_F(ScenarioFixture, TapByNameOrPathLandsAtTheCentre) {
    auto r = play("tap card\ntap card/label\ntap 7 9\n");
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(events.size(), 6u);
    using K = PointerEvent::Kind;
    struct Want {
        K kind;
        double x, y;
    };
    // The card's centre is 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45. The label's is 20 + 40 / 2 = 40
    // and 30 + 10 / 2 = 35, without adding the card's position. A plain point is used as it
    // stands.
    const Want want[] = {{K::Down, 60, 45}, {K::Up, 60, 45}, {K::Down, 40, 35},
                         {K::Up, 40, 35},   {K::Down, 7, 9}, {K::Up, 7, 9}};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, want[i].kind) << i;
        EXPECT_EQ(events[i].x, want[i].x) << i;
        EXPECT_EQ(events[i].y, want[i].y) << i;
        EXPECT_EQ(events[i].id, 0);
    }
    // Press and release come in different frames.
    EXPECT_LT(eventFrames[0], eventFrames[1]);
}

TEST_F(ScenarioFixture, TapOnAMissingOrHiddenObjectFails) {
    struct Case {
        const char* script;
        const char* message;
    };
    // An absent object and a hidden one fail with different messages, so a script's author can
    // tell a wrong name from a wrong moment.
    const Case cases[] = {
        {"tap nowhere\n", "test.txt: line 1: tap: no display object named 'nowhere'"},
        {"tap hud/button\n", "test.txt: line 1: tap: 'hud/button' is hidden"},
    };
    for (const auto& c : cases) {
        auto r = play(c.script);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(ScenarioFixture, ExpectationsPassAndFailWithClearMessages) {
    // Existing and being visible are separate questions: the hidden button passes both exists and
    // hidden.
    EXPECT_TRUE(play("expect exists card\nexpect visible card\nexpect exists hud/button\n"
                     "expect hidden hud/button\nexpect hidden hud\n")
                    .ok);
    struct Case {
        const char* script;
        const char* message;
    };
    // The first case fails on its second line, which shows that the number follows the command. In
    // the last, a button does exist, but under hud, so the path through card must not find it.
    const Case cases[] = {
        {"wait 1\nexpect visible hud/button\n",
         "test.txt: line 2: expected 'hud/button' to be visible, but it is hidden"},
        {"expect hidden card\n",
         "test.txt: line 1: expected 'card' to be hidden, but it is visible"},
        {"expect exists card/button\n",
         "test.txt: line 1: expected 'card/button' to exist, but no display object has that name"},
    };
    for (const auto& c : cases) {
        auto r = play(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.message, c.message);
    }
}

TEST_F(ScenarioFixture, FailureStopsTheRun) {
    auto r = play("expect visible hud\nwait 1000\n");
    EXPECT_FALSE(r.ok);
    // The clock has not moved, so the wait after the failed line did not run.
    EXPECT_DOUBLE_EQ(loop.now(), 0.0);
}

TEST_F(ScenarioFixture, UnknownCommandInAFileFailsNamingFileAndLine) {
    fakes::TempFolder dir;
    // The bad line comes last, after a valid wait. Had the runner carried out lines while reading
    // them, the clock would stand at 10.
    std::ofstream(dir / "s.txt") << "wait 10\n# fine so far\nfly away\n";
    auto r = runner.runFile(dir / "s.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, (dir / "s.txt").string() + ": line 3: unknown command 'fly'");
    EXPECT_DOUBLE_EQ(loop.now(), 0.0) << "nothing runs from a script that does not parse";
    EXPECT_FALSE(runner.runFile(dir / "missing.txt").ok);
}

TEST_F(ScenarioFixture, AScriptThatIsAFolderFails) {
    fakes::TempFolder dir;
    // Creating the inner folder makes script.txt itself a folder. Some platforms let a folder be
    // opened as a file and fail later when reading, so it needs a message of its own.
    std::filesystem::create_directories(dir / "script.txt" / "inside");
    auto r = runner.runFile(dir / "script.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.message, "cannot read the script " + (dir / "script.txt").string() +
                             ": is a folder, not a file");
}

TEST_F(ScenarioFixture, AnErrorQuotesAtMostTheFirst200CharactersOfALongLine) {
    const std::string longName(100000, 'n');
    // A cut text is 203 characters long, the 200 kept and three dots.
    const std::string shown = std::string(200, 'n') + "...";
    struct Case {
        std::string script;
        std::string message;
    };
    // The first line fails in the parser and has no script name before it; the others parse and
    // fail when run. The dump's path is cut as a whole, so its "/tree.json" is gone too.
    const Case cases[] = {
        {longName + " 1\n", "line 1: unknown command '" + shown + "'"},
        {"tap " + longName + "\n",
         "test.txt: line 1: tap: no display object named '" + shown + "'"},
        {"expect exists " + longName + "\n", "test.txt: line 1: expected '" + shown +
                                                 "' to exist, but no display object has that name"},
        {"dump " + longName + "/tree.json\n",
         "test.txt: line 1: dump: cannot open " + shown + " for writing"},
    };
    for (const auto& c : cases) {
        auto r = play(c.script);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message) << r.message.size();
    }
}

TEST_F(ScenarioFixture, BackKeyEndsTheRunWithTheAppsExitCode) {
    std::vector<uint32_t> keysSeen;
    auto& app = Application::instance();
    // Records the keys without preventing the default, so back goes on to exit the application.
    auto down = app.addEventListener(KeyboardEvent::KEY_DOWN, [&](platform::events::Event& e) {
        keysSeen.push_back(static_cast<KeyboardEvent&>(e).keyCode);
    });
    auto r = play("key 65\nkey back\n");
    // An exit on the last line is a normal end, and the result takes the application's exit code.
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(keysSeen, (std::vector<uint32_t>{65, keys::BACK}));
    EXPECT_TRUE(loop.exitRequested());
    // The request stays set on the loop, and the second script has to start without it.
    loop.clearExit();

    // Here a line is left over after the exit. It could not be carried out, so the run fails and
    // names it.
    r = play("key back\nwait 10\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "test.txt: line 2: the app exited before this line");
    loop.clearExit();
    // The shared Application outlives this test, but keysSeen, which the listener refers to, does
    // not.
    down.remove();
}

TEST_F(ScenarioFixture, DumpWritesTheTreesAsJson) {
    fakes::TempFolder dir;
    auto file = (dir / "tree.json").string();
    ASSERT_TRUE(play("dump " + file + "\n").ok);
    auto json = platform::value::parseJson(readFile(file));
    ASSERT_TRUE(json);
    const auto& stage = (*json)["gpu"];
    EXPECT_EQ(stage["name"].asText(), "stage");
    EXPECT_EQ(stage["class"].asText(), "test::Sprite");
    // The hidden hud is written along with the card; a dump leaves nothing out for being
    // invisible.
    ASSERT_EQ(stage["children"].list().size(), 2u);
    EXPECT_EQ(stage["children"].list()[1]["visible"].asBool(true), false);
    EXPECT_EQ(stage["children"].list()[0]["bounds"]["width"].asNumber(), 100);

    // The folder is not made on demand, so a path into a missing one fails.
    auto r = play("dump /nonexistent-folder/tree.json\n");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("cannot open"), std::string::npos);
}

TEST_F(ScenarioFixture, DumpOfANameWritesThatObjectAndWhatLiesBelowIt) {
    fakes::TempFolder dir;
    auto file = (dir / "card.json").string();
    // The text after the file is the object's path. It may begin at the root, as here, though
    // other tests reach the same object as plain "card".
    ASSERT_TRUE(play("dump " + file + " stage/card\n").ok);
    auto json = platform::value::parseJson(readFile(file));
    ASSERT_TRUE(json);
    // The chosen object takes the place of the root under the probe's name, with the same bounds
    // it has in a full dump.
    const auto& card = (*json)["gpu"];
    EXPECT_EQ(card["name"].asText(), "card");
    EXPECT_EQ(card["bounds"]["x"].asNumber(), 10);
    ASSERT_EQ(card["children"].list().size(), 1u);
    EXPECT_EQ(card["children"].list()[0]["name"].asText(), "label");

    auto r = play("dump " + file + " nowhere\n");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("no display object named 'nowhere'"), std::string::npos);
}

TEST_F(ScenarioFixture, ScreenshotNeedsAWindowAndWritesAPng) {
    // The fixture's runner was built without a source of pictures, which the script sees as having
    // no window.
    auto r = play("screenshot x.png\n");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("no window"), std::string::npos);

    fakes::TempFolder dir;
    // The third argument supplies the picture that screenshot writes: 4 by 3 pixels, all of one
    // opaque colour.
    ScenarioRunner withFrames(loop, input,
                              [] { return platform::media::PixelBuffer(4, 3, 0xff102030); });
    auto s = Scenario::parse("screenshot " + (dir / "s.png").string() + "\n", nullptr);
    ASSERT_TRUE(withFrames.run(*s).ok);
    auto bytes = readFile(dir / "s.png");
    // Views the string's memory as bytes without copying, so bytes must live until decoding is
    // done.
    auto decoded = platform::media::ImageDecoder::decode(
        {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.picture->width, 4);
    // (3, 2) is the last pixel of the 4 by 3 picture. Its red, green and blue differ, so swapped
    // channels would show.
    EXPECT_EQ(decoded.picture->getPixel32(3, 2), 0xff102030u);
}
