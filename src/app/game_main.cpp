// The game alone. "--configurator" or "--tester" runs it inside the desktop preview tool of
// that name instead: the tool's fixed screen, sound and first screen.
#include <cstring>
#include <string>
#include <vector>

#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/EngineWrapper.h"
#include "platform/runtime/AppShell.h"

namespace {

/// The preview tool that holds the engine; the engine reads the tool from its class name.
struct PreviewTool {
    std::string className;
    std::unique_ptr<hidden_objects::Engine> engine;

    void start() {
        engine = std::make_unique<hidden_objects::Engine>();
        engine->onConfigReady = [] {};
        engine->start(className);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> args;
    std::string tool;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--configurator") == 0)
            tool = "app.VelkConfigurator";
        else if (i > 0 && std::strcmp(argv[i], "--tester") == 0)
            tool = "app.VelkTester";
        else
            args.push_back(argv[i]);
    }
    std::string error;
    auto options = platform::runtime::LaunchOptions::parse(int(args.size()), args.data(), &error);
    if (!options)
        return platform::runtime::AppShell::main(int(args.size()), args.data(), [] {});
    platform::runtime::AppShell shell(std::move(*options), args[0]);
    PreviewTool preview{tool, nullptr};
    int code = shell.run([&] {
        if (tool.empty())
            hidden_objects::EngineWrapper::start();
        else
            preview.start();
    });
    // The game's objects go while the loop they use still exists.
    preview.engine.reset();
    hidden_objects::EngineWrapper::shutdown();
    return code;
}
