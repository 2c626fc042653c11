/*
 * Produces the whole content pack in one call, in stages that build on each other. It makes the
 * folders, plans the scenes in number order and writes the data files from those plans; then
 * scenes are painted and sound is written on worker threads while the calling thread draws the
 * interface art. Once runParallel has joined the workers, the painted scenes kept in finished
 * supply the thumbnails and the launch pictures. Asking for a single scene ends the run after the
 * painting stage.
 */
#include "PackWriter.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "AdvertArt.h"
#include "Atlas.h"
#include "ConfigFile.h"
#include "DescriptorFile.h"
#include "DirectLinksFile.h"
#include "EmailButton.h"
#include "EmitterFiles.h"
#include "GlyphLibrary.h"
#include "GlyphSet.h"
#include "HostDocuments.h"
#include "LaunchPictures.h"
#include "OverlayBundles.h"
#include "QuickLaunchButton.h"
#include "SceneDataFile.h"
#include "ScenePlanner.h"
#include "SceneWriter.h"
#include "SoundBank.h"
#include "StoreButtons.h"
#include "StoryFile.h"
#include "UiArt.h"

namespace contentgen {

namespace {

namespace fs = std::filesystem;

constexpr int kThumbWidth = 160, kThumbHeight = 240;

std::vector<CatalogObject> everyObject() {
    std::vector<CatalogObject> all = ObjectCatalog::targets();
    const auto& scenery = ObjectCatalog::scenery();
    all.insert(all.end(), scenery.begin(), scenery.end());
    all.push_back(ObjectCatalog::ghost());
    return all;
}

// Runs the jobs on up to eight threads; the first failure is rethrown once all have stopped.
void runParallel(const std::vector<std::function<void()>>& jobs,
                 const std::function<void()>& meanwhile) {
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // worker.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto worker = [&] {
        // The atomic counter gives each job to one worker. A failed job does not stop the rest:
        // its worker goes on to the next index.
        for (size_t k; (k = next++) < jobs.size();) {
            try {
                jobs[k]();
            } catch (...) {
                std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    // An exception from here has to wait as well, since destroying threads that are not yet joined
    // would end the program.
    try {
        meanwhile();
    } catch (...) {
        std::lock_guard lock(failureMutex);
        if (!failure)
            failure = std::current_exception();
    }
    for (auto& t : pool)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace

void PackWriter::write(const PackOptions& options) {
    const fs::path& app = options.appDir;
    for (const char* dir :
         {"game/1x", "game/2x", "game/maps", "scenes/1x", "scenes/2x", "ui/particles", "audio"})
        fs::create_directories(app / dir);
    // The game queues these folders whole at start; they stay empty until their art exists.
    for (const char* dir : {"cross_promotion", "minigames"})
        fs::create_directories(app / dir);
    if (options.previewDir)
        fs::create_directories(*options.previewDir);

    GlyphLibrary library;
    GlyphSet glyphs(library, everyObject());
    ScenePlanner planner(glyphs);
    std::vector<ScenePlan> plans;
    for (int n = 0; n < options.sceneCount; ++n)
        plans.push_back(planner.plan(n));

    SceneDataFile::write(plans, app / "game/sceneData.xml");
    StoryFile::write(plans, app / "ui/story.xml");
    ConfigFile::write(app / "ui/config.xml");
    DescriptorFile::write(app / "application.xml");
    DirectLinksFile::write(app / "directLinks.xml");
    EmitterFiles::write(app / "ui/particles");

    // Sized before the jobs start, so each scene fills its own slot and no lock is needed. The
    // slots of skipped scenes stay null.
    std::vector<std::unique_ptr<Canvas>> finished(plans.size());
    std::vector<std::function<void()>> jobs;
    SceneWriter scenes(glyphs, app, options.previewDir);
    // p points into plans, which no longer grows, so it stays valid until the job runs.
    for (const auto& plan : plans)
        if (!options.onlyScene || *options.onlyScene == plan.index)
            jobs.emplace_back([&, p = &plan] { finished[p->index] = scenes.write(*p); });
    if (!options.onlyScene)
        jobs.emplace_back([&] { SoundBank::write(app / "audio"); });
    // The font machinery stays on this thread: the interface art is drawn while scenes paint.
    runParallel(jobs, [&] {
        if (!options.onlyScene)
            UiArt(library).write(
                app / "ui", options.previewDir ? std::optional(*options.previewDir / "ui_sheet.png")
                                               : std::nullopt);
    });
    // The steps below read every slot of finished, and with one scene chosen the others are null.
    if (options.onlyScene)
        return;

    Atlas thumbs;
    for (const auto& plan : plans)
        thumbs.add("bg" + std::to_string(plan.index),
                   finished[plan.index]->resized(kThumbWidth, kThumbHeight));
    // The last argument comes to 648: four thumbnails of 160 with 2 added to each.
    thumbs.write(app / "game/levelsThumbs.png", app / "game/levelsThumbs.xml",
                 4 * (kThumbWidth + 2));
    LaunchPictures(library).write(*finished[0], app / "game");
    HostDocuments::write(app);
    EmailButton::write(app);
    StoreButtons::write(app);
    OverlayBundles(library).write(app);
    QuickLaunchButton(library).write(app);
    AdvertArt(library).write(app);
}

}  // namespace contentgen
