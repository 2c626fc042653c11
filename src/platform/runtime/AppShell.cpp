/*
 * Sets a run up in the constructor and carries it out in run(). Construction goes from clock and
 * loop to folders, descriptor, screen and window, because each stage reads what earlier ones
 * stored. Problems found on the way are kept as text rather than thrown, and run() turns them into
 * exit code 1 before any app code is called. A script, a headless time limit or the open-ended
 * loop then drives the frames, and the resulting exit code passes through the screenshot step.
 */
#include "platform/runtime/AppShell.h"

#include <cstdio>

#include "platform/http/HttpClient.h"
#include "platform/media/ImageEncoder.h"
#include "platform/media/SoundMixer.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/ErrorHook.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/ScenarioRunner.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/UtilityWindow.h"
#include "platform/storage/PlainName.h"
#include "platform/sys/LinkOpener.h"

namespace platform::runtime {

AppShell::AppShell(LaunchOptions options, const char* argv0) : options_(std::move(options)) {
    std::shared_ptr<Clock> clock;
    // Headless runs take virtual time, so they need not wait for real time to pass.
    if (options_.headless) {
        clock = std::make_shared<VirtualClock>();
    } else {
        clock = std::make_shared<RealClock>();
    }
    loop_ = std::make_unique<RunLoop>(clock);
    // Most of a scripted run's time would go to drawing frames nobody looks at.
    loop_->setDrawOnDemand(options_.headless && !options_.drawEveryFrame);
    // Headless runs have no one to listen, and often no audio device to open.
    if (options_.headless)
        media::SoundMixer::useSilentDriver();
    // Tests whether a seed was given, not its value, so a seed of 0 counts too.
    if (options_.seed)
        Random::seed(*options_.seed);

    // The folders are set up twice: the descriptor lies in the application folder, which must be
    // known first, while the data folders depend on the id read from that descriptor.
    Folders::configureDefaults(argv0, "");
    auto app = options_.appDir.value_or(Folders::application());
    auto descriptor = ApplicationDescriptor::load(app / ApplicationDescriptor::kFileName);
    // The id names the folders of the app's data: one that is no plain name could lead
    // anywhere, so the app does not start.
    if (!descriptor.id.empty() && !storage::isPlainName(descriptor.id)) {
        startError_ = std::string(ApplicationDescriptor::kFileName) + ": the application id \"" +
                      descriptor.id + "\" is no plain file name; the app does not start";
        // The rejected id is cleared so that the folder set-up below never sees it; construction
        // then finishes normally and run() reports the stored error.
        descriptor.id.clear();
    }
    Folders::configureDefaults(argv0, descriptor.id);
    // Folders named on the command line win; the others are passed back with the defaults just
    // computed.
    Folders::configure(app, options_.storageDir.value_or(Folders::storage()),
                       options_.documentsDir.value_or(Folders::documents()));
    // Must come before openWindow(), which reads the title and the depth setting from the
    // application's descriptor.
    Application::instance().setDescriptor(std::move(descriptor));

    auto& screen = Screen::current();
    if (options_.width) {
        screen.width = *options_.width;
        screen.height = *options_.height;
    }
    if (options_.dpi)
        screen.dpi = *options_.dpi;
    openWindow();
    // The process's device services live as long as the shell.
    http_ = std::make_unique<http::HttpClient>(*loop_);
    sys::LinkOpener::setSystemHandlerEnabled(!options_.headless);
    UtilityWindow::setAllowed(!options_.headless);
}

AppShell::~AppShell() = default;

void AppShell::openWindow() {
    const auto& descriptor = Application::instance().descriptor();
    auto& screen = Screen::current();
    WindowSettings settings;
    settings.title = descriptor.id.empty() ? "game" : descriptor.id;
    settings.width = screen.width;
    settings.height = screen.height;
    // Only the exact text "true" turns the buffers on; a missing setting or any other text leaves
    // them off.
    settings.depthAndStencil = descriptor.windowSetting("depthAndStencil") == "true";
    settings.headless = options_.headless;
    // On failure the pump and frame steps below are never created, since they use the window;
    // run() returns 1 with the stored reason.
    window_ = Window::open(settings, &windowError_);
    if (!window_)
        return;

    // The desktop stands in for a phone: its screen is the window.
    screen.width = screen.fullScreenWidth = screen.resolutionX = window_->width();
    screen.height = screen.fullScreenHeight = screen.resolutionY = window_->height();
    // Finished frames are kept only when something will read the picture back: a script's captures
    // or the final screenshot.
    window_->setRetainFrames(options_.script || options_.screenshot);
    resized_ = window_->addEventListener(Window::RESIZE, [this](events::Event&) {
        auto& s = Screen::current();
        // All three widths follow the window: resized to 800 by 600, each becomes 800 and each
        // height 600.
        s.width = s.fullScreenWidth = s.resolutionX = window_->width();
        s.height = s.fullScreenHeight = s.resolutionY = window_->height();
        Log::debug("AppShell: the window is now " + std::to_string(s.width) + "x" +
                   std::to_string(s.height) + ", " + window_->orientation());
    });

    pump_ = std::make_unique<InputPump>(*window_, Input::instance());
    steps_.push_back(loop_->addFrameStep(FramePhase::Input, [this](double) { pump_->pump(); }));
    steps_.push_back(Input::instance().deliverEachFrame(*loop_));
    // Only frames that a display tree drew are shown; the first frame is cleared to the stage
    // colour when nothing draws, so the window never shows uninitialised pixels.
    steps_.push_back(loop_->addFrameStep(FramePhase::Present, [this](double) {
        // Three cases: a drawn frame is presented as it is; an undrawn first frame is cleared and
        // presented; a later undrawn frame is skipped, leaving the last picture up.
        bool drawn = loop_->frameDrawn();
        if (!drawn && presentedOnce_)
            return;
        if (!drawn)
            window_->clear(kStageColour);
        window_->present();
        presentedOnce_ = true;
    }));
}

int AppShell::run(const std::function<void()>& start) {
    if (!startError_.empty()) {
        Log::debug("AppShell: [ERROR] " + startError_);
        return 1;
    }
    if (!window_) {
        Log::debug("AppShell: " + windowError_);
        return 1;
    }
    // start() comes first so that listeners it adds receive the "invoke" event with the
    // command-line arguments.
    ErrorHook::guard([&] {
        start();
        Application::instance().invoke(options_.arguments);
    });
    // A script takes precedence, so the configured run time is not used when one is given, even
    // headless.
    if (options_.script)
        return writeScreenshot(runScript());
    if (options_.headless) {
        loop_->runFor(options_.runMs);
        return writeScreenshot(loop_->exitCode());
    }
    return writeScreenshot(loop_->run());
}

int AppShell::runScript() {
    ScenarioRunner runner(*loop_, Input::instance(), [this] { return capture(); });
    auto result = runner.runFile(*options_.script);
    if (!result.ok)
        Log::debug("scenario failed: " + result.message);
    return result.exitCode;
}

media::PixelBuffer AppShell::capture() {
    // With drawing on demand the window may hold an old picture or none, so a draw is forced
    // before reading it.
    loop_->drawNow();
    return window_->screenshot();
}

int AppShell::writeScreenshot(int code) {
    if (!options_.screenshot)
        return code;
    std::string error;
    if (!media::ImageEncoder::savePng(capture(), *options_.screenshot, &error)) {
        Log::debug("AppShell: screenshot: " + error);
        // A failed write does not hide an earlier failure: code 0 becomes 1, while code 3 stays 3.
        return code == 0 ? 1 : code;
    }
    return code;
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
