/*
 * Runs the game inside a simulated host and gives the tests ways to reach its buttons and read
 * what it told that host. Two channels are recorded apart: bridge messages go to commands, and
 * calls on the facade object go to facadeCalls. startHosted must come first in a hosted test,
 * since it installs both before the engine starts; winLevel then plays to the result, and press,
 * callsOf, logEvents and debugLines work on what is there.
 */
#include "play/ResultFixture.h"

#include "platform/runtime/Random.h"

namespace hidden_objects::testing_support {

using dazavirov::DAZaviROV;
using platform::value::Function;
using platform::value::List;
using platform::value::Value;

void ResultFixture::startHosted() {
    // A fixed seed makes the random choices of the run repeatable.
    platform::runtime::Random::seed(16);
    // The bridge is static, so one left by an earlier start is removed before a new one is
    // created.
    DAZaviROV::dispose();
    DAZaviROV::create(bridgeEvents, "com.tembrik.test");
    // Commands come as (name, game id, arguments).
    DAZaviROV::containerReady(Value(Function([this](const List& args) {
        // Keeps the name and the argument list and drops the game id in between; a message of
        // another length is ignored.
        if (args.size() == 3)
            commands.push_back({args[0].asText(), args[2].list()});
        return Value();
    })));
    DAZaviROV::gameReady();
    Value facade = Value::record();
    for (const char* name : {"logEvent", "showAdvertisement", "requestRewardedVideo",
                             "reportGameState", "submitScore", "listenForCurrencyEvent"})
        facade.set(name, Value(Function([this, name = std::string(name)](const List& args) {
                       facadeCalls.push_back({name, args});
                       return Value();
                   })));
    facade.set("isRewardedVideoAvailable", Value(Function([this](const List& args) {
                   facadeCalls.push_back({"isRewardedVideoAvailable", args});
                   // hostHasVideo is read at the time of the call, so the answer follows the
                   // current value of the field.
                   return Value(hostHasVideo);
               })));
    DAZaviROV::wrapperAPI = facade;
    engine = std::make_unique<Engine>();
    engine->gameInsideQMWrapper = true;
    engine->start("");
    // Steps frame by frame until the first screen exists and gives up after 300 frames, so a
    // failed start ends in the assertions below and not in an endless loop.
    for (int i = 0; i < 300 && !(root() && root()->currentScreen); ++i)
        loop.runFrames(1);
    ASSERT_NE(root(), nullptr);
    ASSERT_TRUE(root()->gameInsideQMWrapper);
}

overlays::GameOverOverlay& ResultFixture::winLevel(int level) {
    auto& game = openLevel("easy", "normal", level);
    findAll(game);
    run(6000);
    // The function returns a reference, so the fatal ASSERT form, which needs a void function,
    // cannot be used here.
    EXPECT_NE(game.gameOverOverlay, nullptr);
    return *game.gameOverOverlay;
}

// Searches depth first: a child's own name is compared before its descendants are visited, and the
// container passed in is not compared itself.
platform::gpu::DisplayObject* ResultFixture::find(platform::gpu::DisplayObjectContainer& in,
                                                  const std::string& name) {
    for (int i = 0; i < in.numChildren(); ++i) {
        auto* child = in.getChildAt(i);
        if (child->name() == name)
            return child;
        if (auto* c = dynamic_cast<platform::gpu::DisplayObjectContainer*>(child))
            if (auto* found = find(*c, name))
                return found;
    }
    return nullptr;
}

// Gives null both when nothing has that name and when the object found is not a MenuButton.
ui::buttons::MenuButton* ResultFixture::button(const std::string& name) {
    return dynamic_cast<ui::buttons::MenuButton*>(find(*root(), name));
}

void ResultFixture::press(const std::string& name) {
    auto* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    // Taps the centre of the button in stage coordinates, so the press passes through touch
    // handling like a player's.
    const auto bounds = b->getBounds(nullptr);
    tap({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
}

std::vector<ResultFixture::Call> ResultFixture::callsOf(const std::string& name) const {
    std::vector<Call> found;
    for (const auto& c : facadeCalls)
        if (c.name == name)
            found.push_back(c);
    return found;
}

std::vector<std::string> ResultFixture::logEvents() const {
    std::vector<std::string> events;
    // An event without arguments is kept as an empty string, so the list still has one entry per
    // call.
    for (const auto& c : callsOf("logEvent"))
        events.push_back(c.args.empty() ? "" : c.args[0].asText());
    return events;
}

std::vector<std::string> ResultFixture::debugLines() const {
    std::vector<std::string> lines;
    // Debug lines travel over the bridge as qmLog commands, while analytics events use the
    // facade's logEvent, so the two can be told apart.
    for (const auto& c : commands)
        if (c.name == "qmLog" && !c.args.empty())
            lines.push_back(c.args[0].asText());
    return lines;
}

}  // namespace hidden_objects::testing_support
