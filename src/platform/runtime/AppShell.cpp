#include "platform/runtime/AppShell.h"

#include <cstdio>

#include "platform/runtime/Application.h"
#include "platform/runtime/ErrorHook.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Screen.h"

namespace platform::runtime {

AppShell::AppShell(LaunchOptions options, const char* argv0) : options_(std::move(options)) {
    std::shared_ptr<Clock> clock;
    if (options_.headless) {
        clock = std::make_shared<VirtualClock>();
    } else {
        clock = std::make_shared<RealClock>();
    }
    loop_ = std::make_unique<RunLoop>(clock);
    if (options_.seed)
        Random::seed(*options_.seed);

    Folders::configureDefaults(argv0, "");
    auto app = options_.appDir.value_or(Folders::application());
    auto descriptor = ApplicationDescriptor::load(app / ApplicationDescriptor::kFileName);
    Folders::configureDefaults(argv0, descriptor.id);
    Folders::configure(app, options_.storageDir.value_or(Folders::storage()),
                       options_.documentsDir.value_or(Folders::documents()));
    Application::instance().setDescriptor(std::move(descriptor));

    auto& screen = Screen::current();
    if (options_.width) {
        screen.width = screen.fullScreenWidth = screen.resolutionX = *options_.width;
        screen.height = screen.fullScreenHeight = screen.resolutionY = *options_.height;
    }
    if (options_.dpi)
        screen.dpi = *options_.dpi;
}

AppShell::~AppShell() = default;

int AppShell::run(const std::function<void()>& start) {
    ErrorHook::guard([&] {
        start();
        Application::instance().invoke(options_.arguments);
    });
    if (options_.headless && !options_.script) {
        loop_->runFor(options_.runMs);
        return loop_->exitCode();
    }
    return loop_->run();
}

int AppShell::main(int argc, const char* const* argv, const std::function<void()>& start) {
    std::string error;
    auto options = LaunchOptions::parse(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), LaunchOptions::usage());
        return 2;
    }
    AppShell shell(std::move(*options), argv[0]);
    return shell.run(start);
}

}  // namespace platform::runtime
