/*
 * Plays a parsed script against the running app, one command at a time. runFile reads and parses a
 * file and passes the result to run, which hands each command to execute and stops at the first
 * complaint, a non-empty string that becomes the failure message with its line number. Pointer
 * commands queue their events before running the loop frame meant to take them in, so the order of
 * push and runFrames matters. expect and dump look at the display trees as they stand at that
 * moment.
 */
#include "platform/runtime/ScenarioRunner.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/media/ImageEncoder.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneQuery.h"
#include "platform/runtime/TextInput.h"
#include "platform/runtime/Window.h"
#include "platform/storage/FileRead.h"
#include "platform/value/Json.h"

namespace platform::runtime {

namespace {
using Verb = Scenario::Command::Verb;
using Expectation = Scenario::Command::Expectation;

// How far apart the fingers of a pinch start, in stage points.
constexpr double kPinchSpread = 100;

ScenarioResult failed(const std::string& message) {
    return {false, 1, message};
}
}  // namespace

ScenarioResult ScenarioRunner::runFile(const std::filesystem::path& file) {
    auto text = storage::readWholeFile(file);
    if (!text.ok())
        return failed("cannot read the script " + text.error);
    std::string error;
    auto scenario = Scenario::parse(text.bytes, &error);
    if (!scenario)
        return failed(file.string() + ": " + error);
    return run(*scenario, file.string());
}

ScenarioResult ScenarioRunner::run(const Scenario& scenario, const std::string& source) {
    const auto& commands = scenario.commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        const auto& cmd = commands[i];
        std::string where = source + ": line " + std::to_string(cmd.line);
        // Tested before each command but not after the last, so a script may end with the step
        // that makes the app exit: that run passes and returns the app's own code. An exit any
        // earlier fails the run at the next command.
        if (loop_.exitRequested())
            return failed(where + ": the app exited before this line");
        if (auto why = execute(cmd); !why.empty())
            return failed(where + ": " + why);
    }
    return {true, loop_.exitRequested() ? loop_.exitCode() : 0, {}};
}

std::string ScenarioRunner::execute(const Scenario::Command& cmd) {
    switch (cmd.verb) {
        case Verb::Wait:
            loop_.runFor(cmd.number);
            return {};
        case Verb::Frames:
            loop_.runFrames(static_cast<int>(cmd.number));
            return {};
        case Verb::TapPoint:
            tap(cmd.number, cmd.number2);
            return {};
        case Verb::TapName: {
            auto found = SceneQuery::find(cmd.text);
            if (!found)
                return "tap: no display object named '" + Scenario::quote(cmd.text) + "'";
            // Hit tests pass over hidden objects, so the tap would land on whatever is below.
            if (!found->visible)
                return "tap: '" + Scenario::quote(cmd.text) + "' is hidden";
            // The centre is read once, before the press, so the release goes to the same point
            // even when the object moves in between.
            tap(found->centreX(), found->centreY());
            return {};
        }
        case Verb::Drag: {
            // Parsing stores five values for a drag and four for a pinch, and nothing else fills a
            // scenario's commands, so the indexes hold without a size check.
            const auto& v = cmd.values;
            gesture({{v[0], v[1], v[2], v[3]}}, v[4]);
            return {};
        }
        case Verb::Pinch: {
            const auto& v = cmd.values;
            // Both fingers stay at height y, and the distance of each from x is multiplied by
            // scale. With x = 300 and scale = 2 they start at 250 and 350 and end at 200 and 400;
            // a scale of 0.5 brings them in to 275 and 325.
            double x = v[0], y = v[1], half = kPinchSpread / 2, scale = v[2];
            gesture({{x - half, y, x - half * scale, y}, {x + half, y, x + half * scale, y}}, v[3]);
            return {};
        }
        case Verb::Key: {
            // Press and release follow each other with no frame between or after them, unlike
            // type, resize and activate. Work that a key handler leaves to the loop waits until a
            // later command turns it.
            auto code = static_cast<uint32_t>(cmd.number);
            Application::instance().keyDown(code);
            Application::instance().keyUp(code);
            return {};
        }
        case Verb::Type:
            TextInput::instance().type(cmd.text);
            // One frame lets the app act on the text before the next command, such as an expect,
            // looks at the result.
            loop_.runFrames(1);
            return {};
        case Verb::Resize:
            if (!Window::current())
                return "resize: there is no window";
            Window::current()->resize(int(cmd.number), int(cmd.number2));
            loop_.runFrames(1);
            return {};
        case Verb::Activate:
        case Verb::Deactivate:
            Application::instance().setActive(cmd.verb == Verb::Activate);
            loop_.runFrames(1);
            return {};
        case Verb::Dump:
            return dump(cmd.text, cmd.name);
        case Verb::Screenshot:
            return screenshot(cmd.text);
        case Verb::Expect:
            return expect(cmd);
    }
    return "unhandled command";
}

// Uses touch 0, while gesture numbers its fingers from 1.
void ScenarioRunner::tap(double x, double y) {
    // Press and release in separate frames, as a finger would.
    input_.push({PointerEvent::Kind::Down, 0, x, y, 0});
    loop_.runFrames(1);
    input_.push({PointerEvent::Kind::Up, 0, x, y, 0});
    loop_.runFrames(1);
}

void ScenarioRunner::gesture(const std::vector<Stroke>& strokes, double ms) {
    using Kind = PointerEvent::Kind;
    // t runs from 0 at the start of a stroke to 1 at its end. The strokes share it, so fingers
    // that travel different distances still arrive together.
    auto push = [this, &strokes](Kind kind, double t) {
        for (size_t i = 0; i < strokes.size(); ++i) {
            const Stroke& s = strokes[i];
            input_.push({kind, static_cast<int>(i) + 1, s.fromX + (s.toX - s.fromX) * t,
                         s.fromY + (s.toY - s.fromY) * t, 0});
        }
    };
    // Rounds up to whole frames, at least one: at 60 frames a second 40 ms is 2.4 intervals and
    // becomes 3 moves, 5 frames in all with the press and the lift. With ms at 0 there is still
    // one move, straight to the end point.
    int steps = std::max(1, static_cast<int>(std::ceil(ms / loop_.frameInterval())));
    push(Kind::Down, 0);
    loop_.runFrames(1);
    for (int step = 1; step <= steps; ++step) {
        // Divided as double: in int the quotient would stay 0 until the last step and the fingers
        // would jump.
        push(Kind::Move, static_cast<double>(step) / steps);
        loop_.runFrames(1);
    }
    push(Kind::Up, 1);
    loop_.runFrames(1);
}

std::string ScenarioRunner::expect(const Scenario::Command& cmd) {
    auto found = SceneQuery::find(cmd.text);
    const std::string name = Scenario::quote(cmd.text);
    // Absence is tested first, so 'expect hidden' fails for an object that is not in the trees at
    // all; hidden means present but not visible.
    if (!found)
        return "expected '" + name + "' to exist, but no display object has that name";
    if (cmd.expectation == Expectation::Visible && !found->visible)
        return "expected '" + name + "' to be visible, but it is hidden";
    if (cmd.expectation == Expectation::Hidden && found->visible)
        return "expected '" + name + "' to be hidden, but it is visible";
    return {};
}

std::string ScenarioRunner::dump(const std::string& file, const std::string& name) {
    // The tree is gathered before the file is opened, because opening truncates it: a wrong name
    // leaves an earlier dump as it was.
    auto trees = name.empty() ? SceneQuery::dumpAll() : SceneQuery::dumpOf(name);
    if (trees.isNull())
        return "dump: no display object named '" + Scenario::quote(name) + "'";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return "dump: cannot open " + Scenario::quote(file) + " for writing";
    out << value::toJson(trees).dump(2) << '\n';
    // Closing flushes what the stream still buffers, so the test after it also catches a write
    // that fails only then, as on a full disk.
    out.close();
    if (!out)
        return "dump: cannot write " + Scenario::quote(file);
    Log::debug("scenario: display trees written to " + file);
    return {};
}

std::string ScenarioRunner::screenshot(const std::string& file) {
    // Calling an empty std::function throws, so a run without a window ends here with a complaint
    // instead.
    if (!capture_)
        return "screenshot: there is no window to take it from";
    std::string error;
    if (!media::ImageEncoder::savePng(capture_(), file, &error))
        return "screenshot: " + error;
    Log::debug("scenario: screenshot written to " + file);
    return {};
}

}  // namespace platform::runtime
