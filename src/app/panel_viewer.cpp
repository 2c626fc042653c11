// Shows one authored document of the application folder (a host panel, the splash or the
// launcher) on a classic stage above an empty GPU display, fitted and centred in the window.
//   panel_viewer [options] FILE
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/classic/ClassicSceneProbe.h"
#include "platform/classic/Stage.h"
#include "platform/classic/document/Document.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/gpu/ui/ClassicLayer.h"
#include "platform/runtime/AppShell.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"

namespace {

using namespace platform;
using runtime::Log;

/// The display, the classic stage on it and the probe that opens it to scripts.
struct Viewer {
    std::optional<classic::document::Document> doc;
    std::shared_ptr<classic::Stage> stage;
    std::unique_ptr<gpu::GpuRuntime> display;
    std::unique_ptr<classic::ClassicSceneProbe> probe;
    runtime::LoopHandle probeHandle;
    runtime::LoopHandle touchFeed;
    events::ListenerHandle resized;
};

gpu::TouchPhase phaseOf(runtime::PointerEvent::Kind kind) {
    switch (kind) {
        case runtime::PointerEvent::Kind::Down:
            return gpu::TouchPhase::Began;
        case runtime::PointerEvent::Kind::Up:
            return gpu::TouchPhase::Ended;
        case runtime::PointerEvent::Kind::Hover:
            return gpu::TouchPhase::Hover;
        default:
            return gpu::TouchPhase::Moved;
    }
}

void fit(classic::Stage& stage, const classic::document::Document& doc) {
    double scale = std::min(double(stage.windowWidth()) / doc.width,
                            double(stage.windowHeight()) / doc.height);
    doc.root->setScale(scale);
    doc.root->setPosition((stage.windowWidth() - doc.width * scale) / 2,
                          (stage.windowHeight() - doc.height * scale) / 2);
}

void start(runtime::AppShell& shell, Viewer& viewer) {
    const auto& args = shell.options().arguments;
    if (args.size() != 1) {
        Log::debug("panel_viewer: give the document's file name");
        shell.loop().requestExit(2);
        return;
    }
    std::string error;
    auto doc = classic::document::Document::load(args[0], &error);
    if (!doc) {
        Log::debug("panel_viewer: " + error);
        shell.loop().requestExit(1);
        return;
    }
    int w = shell.window()->width(), h = shell.window()->height();
    viewer.doc = std::move(doc);
    viewer.stage = classic::Stage::create(w, h);
    fit(*viewer.stage, *viewer.doc);
    viewer.stage->addChild(viewer.doc->root);
    Log::debug("panel_viewer: " + args[0] + " (" + std::to_string(viewer.doc->width) + "x" +
               std::to_string(viewer.doc->height) + ")");
    viewer.display = std::make_unique<gpu::GpuRuntime>(
        [stage = viewer.stage] { return std::make_shared<gpu::ui::ClassicLayer>(stage); },
        gpu::Rectangle{0, 0, double(w), double(h)}, w, h, std::make_unique<gpu::GlRenderBackend>());
    viewer.display->stage().setColor(runtime::AppShell::kStageColour);
    viewer.display->start();
    auto& gpuStage = viewer.display->stage();
    viewer.touchFeed = runtime::Input::instance().subscribe([&gpuStage](const auto& e) {
        if (e.kind != runtime::PointerEvent::Kind::Wheel)
            gpuStage.handleTouch(e.id, phaseOf(e.kind), e.x, e.y);
    });
    // A new window size lays everything out again, turned when the sides swap.
    auto* window = shell.window();
    viewer.resized = window->addEventListener(runtime::Window::RESIZE, [&viewer, window](auto&) {
        int w = window->width(), h = window->height();
        viewer.stage->setWindowSize(w, h);
        fit(*viewer.stage, *viewer.doc);
        viewer.display->stage().setStageSize(w, h);
        viewer.display->setViewPort({0, 0, double(w), double(h)});
        viewer.display->forceRedraw();
    });
    viewer.probe = std::make_unique<classic::ClassicSceneProbe>(viewer.stage);
    viewer.probeHandle = runtime::SceneProbe::add("classic", *viewer.probe);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = runtime::LaunchOptions::parse(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), runtime::LaunchOptions::usage());
        return 2;
    }
    runtime::AppShell shell(std::move(*options), argv[0]);
    // Declared after the shell, so textures go while the GL context still exists.
    Viewer viewer;
    return shell.run([&] { start(shell, viewer); });
}
