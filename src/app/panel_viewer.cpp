// Shows one authored document of the application folder (a host panel, the splash or the
// launcher) on a classic stage above an empty GPU display, fitted and centred in the window;
// or, for a promotion overlay's asset bundle, that overlay's menus (the given one first).
//   panel_viewer [options] FILE [MENU]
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
#include "platform/runtime/Log.h"

#include "MenuPreview.h"

namespace {

using namespace platform;
using runtime::Log;

/// The display, the classic stage on it and the probe that opens it to scripts.
struct Viewer {
    std::optional<classic::document::Document> doc;
    std::unique_ptr<MenuPreview> menus;
    /// What is shown, and the size it is laid out for.
    std::shared_ptr<classic::Node> root;
    double width = 0, height = 0;
    std::shared_ptr<classic::Stage> stage;
    std::unique_ptr<gpu::GpuRuntime> display;
    std::unique_ptr<classic::ClassicSceneProbe> probe;
    runtime::LoopHandle probeHandle;
    events::ListenerHandle resized;
};

void fit(classic::Stage& stage, const Viewer& viewer) {
    double scale = std::min(double(stage.windowWidth()) / viewer.width,
                            double(stage.windowHeight()) / viewer.height);
    viewer.root->setScale(scale);
    viewer.root->setPosition((stage.windowWidth() - viewer.width * scale) / 2,
                             (stage.windowHeight() - viewer.height * scale) / 2);
}

/// Opens the document, or the overlay's menus; false when there is nothing to show.
bool openContent(runtime::AppShell& shell, Viewer& viewer) {
    const auto& args = shell.options().arguments;
    int w = shell.window()->width(), h = shell.window()->height();
    if (MenuPreview::handles(args[0])) {
        viewer.menus =
            std::make_unique<MenuPreview>(args[0], args.size() > 1 ? args[1] : "", h > w);
        viewer.menus->open([&shell](bool shown) {
            if (!shown) {
                Log::debug("panel_viewer: " + shell.options().arguments[0] + " shows no menu");
                shell.loop().requestExit(1);
            }
        });
        viewer.root = viewer.menus->root();
        viewer.width = viewer.menus->width();
        viewer.height = viewer.menus->height();
        return true;
    }
    std::string error;
    auto doc = classic::document::Document::load(args[0], &error);
    if (!doc) {
        Log::debug("panel_viewer: " + error);
        return false;
    }
    Log::debug("panel_viewer: " + args[0] + " (" + std::to_string(doc->width) + "x" +
               std::to_string(doc->height) + ")");
    viewer.doc = std::move(doc);
    viewer.root = viewer.doc->root;
    viewer.width = viewer.doc->width;
    viewer.height = viewer.doc->height;
    return true;
}

void start(runtime::AppShell& shell, Viewer& viewer) {
    const auto& args = shell.options().arguments;
    if (args.empty() || args.size() > 2) {
        Log::debug("panel_viewer: give the document's file name (and, for an overlay, a menu)");
        shell.loop().requestExit(2);
        return;
    }
    if (!openContent(shell, viewer)) {
        shell.loop().requestExit(1);
        return;
    }
    int w = shell.window()->width(), h = shell.window()->height();
    viewer.stage = classic::Stage::create(w, h);
    fit(*viewer.stage, viewer);
    viewer.stage->addChild(viewer.root);
    viewer.display = std::make_unique<gpu::GpuRuntime>(
        [stage = viewer.stage] { return std::make_shared<gpu::ui::ClassicLayer>(stage); },
        gpu::Rectangle{0, 0, double(w), double(h)}, w, h, std::make_unique<gpu::GlRenderBackend>());
    viewer.display->stage().setColor(runtime::AppShell::kStageColour);
    viewer.display->start();
    // The display takes the pointer from the platform's input itself.
    // A new window size lays everything out again, turned when the sides swap.
    auto* window = shell.window();
    viewer.resized = window->addEventListener(runtime::Window::RESIZE, [&viewer, window](auto&) {
        int w = window->width(), h = window->height();
        viewer.stage->setWindowSize(w, h);
        fit(*viewer.stage, viewer);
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
