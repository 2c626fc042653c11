// Usage: gpu_sprite_bench [--sizes=1280x720,960x640] [--sprites=1000,5000,10000,20000]
//        [--atlas] [--warmup=200] [--frames=300] [--json=FILE] [--no-edge-cases]
//
// N moving sprites (26 x 37 points, one texture or frames of one atlas) falling with gravity
// and bouncing off the window's edges, from a fixed seed, drawn by the GPU display tree in
// three columns, each run in a process of its own:
//   drawn  - OpenGL ES 2 in the platform's headless window, presented every frame;
//   noop   - the same with GALLIUM_NOOP=1: every GL call and upload, no pixel filling;
//   null   - the null backend: the tree and the batcher alone.
// A frame's time is from setting the sprites' positions to the GPU being done with the frame
// (glFinish; without that wait the figures would be submit time only); the physics and the
// present are outside it. After 200 frames of warm-up, 300 frames are measured; the table
// gives per frame the median and 90th percentile ms, draw calls, quads, bytes handed to the GL
// and GL calls (of the noop column). Edge cases: 16,383 against 16,384 quads (one batch's
// limit), two textures alternating, a classic layer that changes every frame, and the
// runtime's path with an enter-frame listener on every sprite. The figures go to the JSON
// file (default gpu_sprite_bench.json) with the Mesa version, LP_NUM_THREADS, the cores the
// process may run on and the compiler.

#include <GLES2/gl2.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GlCallCounter.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/Stage.h"
#include "platform/gpu/anim/EnterFrameEvent.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/gpu/render/NullRenderBackend.h"
#include "platform/gpu/render/Renderer.h"
#include "platform/gpu/texture/TextureAtlas.h"
#include "platform/gpu/ui/ClassicLayer.h"
#include "platform/runtime/Window.h"

extern char** environ;

namespace {

using namespace platform;
using nlohmann::json;

constexpr int kSpriteWidth = 26;
constexpr int kSpriteHeight = 37;
constexpr int kAtlasFrames = 4;
constexpr unsigned kSeed = 20261227;
constexpr float kGravity = 0.5f;

enum class Scene { Sprites, Alternating, ClassicLayer, EnterFrame };

struct Case {
    std::string name;
    int width, height, sprites;
    Scene scene;
    bool atlas;
};

struct Options {
    std::vector<std::pair<int, int>> sizes{{1280, 720}, {960, 640}};
    std::vector<int> counts{1000, 5000, 10000, 20000};
    bool atlas = false;
    int warmup = 200;
    int frames = 300;
    std::string json = "gpu_sprite_bench.json";
    bool edgeCases = true;
    std::string column;
};

std::vector<Case> casesOf(const Options& o) {
    std::vector<Case> out;
    for (auto [w, h] : o.sizes)
        for (int n : o.counts)
            out.push_back({o.atlas ? "atlas" : "one texture", w, h, n, Scene::Sprites, o.atlas});
    if (!o.edgeCases)
        return out;
    auto [w, h] = o.sizes.front();
    out.push_back({"one batch full", w, h, 16383, Scene::Sprites, o.atlas});
    out.push_back({"one quad over", w, h, 16384, Scene::Sprites, o.atlas});
    out.push_back({"atlas frames", w, h, 10000, Scene::Sprites, true});
    out.push_back({"alternating textures", w, h, 1000, Scene::Alternating, false});
    out.push_back({"classic layer changing", w, h, 1000, Scene::ClassicLayer, o.atlas});
    out.push_back({"enter-frame listeners", w, h, 10000, Scene::EnterFrame, o.atlas});
    return out;
}

/// An opaque rounded blob with transparent corners, in one of a few hues.
media::PixelBuffer spritePixels(int frames) {
    media::PixelBuffer px(kSpriteWidth * frames, kSpriteHeight);
    const uint32_t hues[kAtlasFrames] = {0xffe0a040, 0xff40a0e0, 0xff60d060, 0xffd060d0};
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < kSpriteHeight; ++y)
            for (int x = 0; x < kSpriteWidth; ++x) {
                double dx = (x + 0.5) / kSpriteWidth - 0.5, dy = (y + 0.5) / kSpriteHeight - 0.5;
                if (dx * dx + dy * dy < 0.3)
                    px.setPixel32(f * kSpriteWidth + x, y, hues[f % kAtlasFrames]);
            }
    return px;
}

/// Gravity and bounce: a sprite falls, bounces off the floor losing some speed and sometimes
/// jumping, and turns at the side walls.
struct Body {
    float x, y, vx, vy;
};

class Physics {
public:
    Physics(int width, int height)
        : maxX_(float(width - kSpriteWidth)), maxY_(float(height - kSpriteHeight)) {}

    Body spawn() { return {unit() * maxX_, unit() * maxY_ * 0.5f, unit() * 10, unit() * 10 - 5}; }

    void step(Body& b) {
        b.x += b.vx;
        b.y += b.vy;
        b.vy += kGravity;
        if (b.x > maxX_) {
            b.vx = -b.vx;
            b.x = maxX_;
        } else if (b.x < 0) {
            b.vx = -b.vx;
            b.x = 0;
        }
        if (b.y > maxY_) {
            b.vy *= -0.85f;
            b.y = maxY_;
            if (unit() > 0.5f)
                b.vy -= unit() * 6;
        } else if (b.y < 0) {
            b.vy = 0;
            b.y = 0;
        }
    }

private:
    float unit() { return std::uniform_real_distribution<float>(0, 1)(rng_); }

    std::mt19937 rng_{kSeed};
    float maxX_, maxY_;
};

struct FrameFigures {
    double ms = 0;
    int drawCalls = 0;
    int quads = 0;
    GlCounts gl;
};

/// One case's scene: the stage, its sprites and what moves them.
class Bench {
public:
    Bench(const Case& c, std::unique_ptr<gpu::RenderBackend> backend, bool gl)
        : case_(c),
          gl_(gl),
          physics_(c.width, c.height),
          stage_(c.width, c.height, 0x102030),
          renderer_(std::move(backend)) {
        std::vector<std::shared_ptr<gpu::Texture>> textures = makeTextures();
        for (int i = 0; i < c.sprites; ++i) {
            auto image = std::make_shared<gpu::Image>(textures[i % textures.size()]);
            bodies_.push_back(physics_.spawn());
            sprites_.push_back(image);
            stage_.addChild(image);
        }
        if (c.scene == Scene::EnterFrame)
            for (size_t i = 0; i < sprites_.size(); ++i)
                sprites_[i]->addEventListener(gpu::DisplayObject::ENTER_FRAME,
                                              [this, i](events::Event&) { move(i); });
        if (c.scene == Scene::ClassicLayer)
            addClassicLayer();
    }

    FrameFigures frame() {
        if (case_.scene != Scene::EnterFrame)
            for (auto& b : bodies_)
                physics_.step(b);
        GlCounts before = glCounts();
        auto t0 = std::chrono::steady_clock::now();
        if (case_.scene == Scene::EnterFrame) {
            stage_.advanceTime(1 / 60.0);
        } else {
            for (size_t i = 0; i < sprites_.size(); ++i) {
                sprites_[i]->setX(bodies_[i].x);
                sprites_[i]->setY(bodies_[i].y);
            }
        }
        if (marker_)
            marker_->setX((marker_->x() + 7) > case_.width ? 0 : marker_->x() + 7);
        renderer_.render(stage_, {0, 0, double(case_.width), double(case_.height)});
        GlCounts after = glCounts();
        if (gl_)
            glFinish();
        auto t1 = std::chrono::steady_clock::now();
        return {std::chrono::duration<double, std::milli>(t1 - t0).count(),
                renderer_.stats().drawCalls,
                renderer_.stats().quads,
                {after.calls - before.calls, after.bytes - before.bytes}};
    }

private:
    std::vector<std::shared_ptr<gpu::Texture>> makeTextures() {
        if (case_.scene == Scene::Alternating)
            return {gpu::Texture::fromPixelBuffer(spritePixels(1)),
                    gpu::Texture::fromPixelBuffer(spritePixels(1))};
        if (!case_.atlas)
            return {gpu::Texture::fromPixelBuffer(spritePixels(1))};
        atlas_ = std::make_unique<gpu::TextureAtlas>(
            gpu::Texture::fromPixelBuffer(spritePixels(kAtlasFrames)));
        for (int f = 0; f < kAtlasFrames; ++f)
            atlas_->addRegion("frame" + std::to_string(f),
                              {double(f * kSpriteWidth), 0, kSpriteWidth, kSpriteHeight});
        return atlas_->getTextures("frame");
    }

    void move(size_t i) {
        physics_.step(bodies_[i]);
        sprites_[i]->setX(bodies_[i].x);
        sprites_[i]->setY(bodies_[i].y);
    }

    /// A window-sized classic layer on top with a small shape that moves every frame.
    void addClassicLayer() {
        classic_ = classic::Stage::create(case_.width, case_.height);
        marker_ = std::make_shared<classic::ShapeNode>();
        marker_->drawing().beginFill(0xffcc00);
        marker_->drawing().drawRect(0, 0, 40, 20);
        marker_->setY(10);
        classic_->addChild(marker_);
        stage_.addChild(std::make_shared<gpu::ui::ClassicLayer>(classic_));
    }

    Case case_;
    bool gl_;
    Physics physics_;
    gpu::Stage stage_;
    gpu::Renderer renderer_;
    std::unique_ptr<gpu::TextureAtlas> atlas_;
    std::vector<Body> bodies_;
    std::vector<std::shared_ptr<gpu::Image>> sprites_;
    std::shared_ptr<classic::Stage> classic_;
    std::shared_ptr<classic::ShapeNode> marker_;
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(v.size() * p))];
}

json runCase(const Case& c, const Options& o, const std::string& column) {
    std::unique_ptr<runtime::Window> window;
    std::unique_ptr<gpu::RenderBackend> backend;
    bool gl = column != "null";
    if (gl) {
        runtime::WindowSettings settings;
        settings.title = "gpu_sprite_bench";
        settings.width = c.width;
        settings.height = c.height;
        settings.depthAndStencil = true;
        settings.headless = true;
        std::string error;
        window = runtime::Window::open(settings, &error);
        if (!window)
            return {{"error", error}};
        backend = std::make_unique<gpu::GlRenderBackend>();
    } else {
        backend = std::make_unique<gpu::NullRenderBackend>();
    }
    Bench bench(c, std::move(backend), gl);
    std::vector<double> ms;
    FrameFigures last;
    uint64_t glCalls = 0, bytes = 0;
    for (int f = 0; f < o.warmup + o.frames; ++f) {
        last = bench.frame();
        if (window)
            window->present();
        if (f < o.warmup)
            continue;
        ms.push_back(last.ms);
        glCalls += last.gl.calls;
        bytes += last.gl.bytes;
    }
    return {{"median_ms", percentile(ms, 0.5)},       {"p90_ms", percentile(ms, 0.9)},
            {"draw_calls", last.drawCalls},           {"quads", last.quads},
            {"gl_calls", double(glCalls) / o.frames}, {"bytes_uploaded", double(bytes) / o.frames}};
}

json machine() {
    json m;
    std::string cores;
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int i = 0; i < CPU_SETSIZE; ++i)
            if (CPU_ISSET(i, &set))
                cores += (cores.empty() ? "" : ",") + std::to_string(i);
    m["cores"] = cores;
    const char* threads = std::getenv("LP_NUM_THREADS");
    m["LP_NUM_THREADS"] = threads ? threads : "(unset)";
    m["compiler"] = __VERSION__;
#ifdef NDEBUG
    m["build"] = "release";
#else
    m["build"] = "debug";
#endif
    return m;
}

/// The GL's own names of itself, read in a headless window.
json glInfo() {
    runtime::WindowSettings settings;
    settings.headless = true;
    std::string error;
    auto window = runtime::Window::open(settings, &error);
    if (!window)
        return {{"error", error}};
    auto text = [](GLenum e) {
        const auto* s = reinterpret_cast<const char*>(glGetString(e));
        return std::string(s ? s : "unknown");
    };
    return {{"version", text(GL_VERSION)}, {"renderer", text(GL_RENDERER)}};
}

/// Runs one column in this process, one JSON line of results per case.
int runColumn(const Options& o) {
    std::cout << json{{"gl", o.column == "null" ? json() : glInfo()}}.dump() << "\n";
    for (const Case& c : casesOf(o))
        std::cout << runCase(c, o, o.column).dump() << std::endl;
    return 0;
}

/// Runs this program again for a column and reads its lines.
std::vector<json> spawnColumn(const std::string& column, std::vector<std::string> args) {
    args.insert(args.begin(), "/proc/self/exe");
    args.push_back("--column=" + column);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "GALLIUM_NOOP=", 13) != 0)
            env.emplace_back(*e);
    if (column == "noop")
        env.emplace_back("GALLIUM_NOOP=1");
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    if (spawned != 0)
        return {};
    waitpid(pid, nullptr, 0);
    std::vector<json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{')
            lines.push_back(json::parse(line, nullptr, false));
    return lines;
}

std::string cell(const json& r, const char* key, const char* format) {
    if (!r.contains(key))
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, r[key].get<double>());
    return text;
}

void printTable(const std::vector<Case>& cases, std::map<std::string, std::vector<json>>& cols) {
    std::printf("%-24s %9s %6s | %-15s | %-15s | %-15s | %6s %6s %9s %8s\n", "case", "size", "N",
                "drawn med/p90", "noop med/p90", "null med/p90", "draws", "quads", "KB/frame",
                "GL calls");
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        auto at = [&](const std::string& column) {
            auto& v = cols[column];
            return i + 1 < v.size() ? v[i + 1] : json::object();
        };
        auto pair = [&](const json& r) {
            return cell(r, "median_ms", "%.3f") + "/" + cell(r, "p90_ms", "%.3f");
        };
        json noop = at("noop");
        json kb = noop.contains("bytes_uploaded")
                      ? json{{"kb", noop["bytes_uploaded"].get<double>() / 1024}}
                      : json::object();
        std::printf("%-24s %4dx%-4d %6d | %-15s | %-15s | %-15s | %6s %6s %9s %8s\n",
                    c.name.c_str(), c.width, c.height, c.sprites, pair(at("drawn")).c_str(),
                    pair(noop).c_str(), pair(at("null")).c_str(),
                    cell(at("null"), "draw_calls", "%.0f").c_str(),
                    cell(at("null"), "quads", "%.0f").c_str(), cell(kb, "kb", "%.1f").c_str(),
                    cell(noop, "gl_calls", "%.0f").c_str());
    }
}

std::vector<int> numbers(const std::string& list) {
    std::vector<int> out;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (int n = std::atoi(item.c_str()); n > 0)
            out.push_back(n);
    return out;
}

bool parse(int argc, char** argv, Options& o, std::vector<std::string>& passOn) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            size_t n = std::strlen(name);
            return a.compare(0, n, name) == 0 ? argv[i] + n : nullptr;
        };
        if (const char* v = value("--column=")) {
            o.column = v;
            continue;
        }
        passOn.push_back(a);
        if (const char* v = value("--sprites=")) {
            o.counts = numbers(v);
        } else if (const char* v = value("--sizes=")) {
            o.sizes.clear();
            std::istringstream in(v);
            for (std::string item; std::getline(in, item, ',');) {
                int w = 0, h = 0;
                if (std::sscanf(item.c_str(), "%dx%d", &w, &h) == 2 && w > kSpriteWidth &&
                    h > kSpriteHeight)
                    o.sizes.emplace_back(w, h);
            }
        } else if (const char* v = value("--warmup=")) {
            o.warmup = std::max(0, std::atoi(v));
        } else if (const char* v = value("--frames=")) {
            o.frames = std::max(1, std::atoi(v));
        } else if (const char* v = value("--json=")) {
            o.json = v;
        } else if (a == "--atlas") {
            o.atlas = true;
        } else if (a == "--no-edge-cases") {
            o.edgeCases = false;
        } else {
            std::fprintf(stderr, "gpu_sprite_bench: unknown argument %s\n", a.c_str());
            return false;
        }
    }
    return !o.sizes.empty() && !o.counts.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::vector<std::string> passOn;
    if (!parse(argc, argv, o, passOn))
        return 2;
    if (!o.column.empty())
        return runColumn(o);

    std::map<std::string, std::vector<json>> columns;
    for (const char* column : {"null", "noop", "drawn"})
        columns[column] = spawnColumn(column, passOn);
    std::vector<Case> cases = casesOf(o);
    json report{{"machine", machine()},
                {"seed", kSeed},
                {"warmup_frames", o.warmup},
                {"measured_frames", o.frames}};
    if (!columns["drawn"].empty())
        report["gl"] = columns["drawn"].front()["gl"];
    for (size_t i = 0; i < cases.size(); ++i) {
        json row{{"case", cases[i].name},
                 {"width", cases[i].width},
                 {"height", cases[i].height},
                 {"sprites", cases[i].sprites}};
        for (auto& [name, lines] : columns)
            row[name] = i + 1 < lines.size() ? lines[i + 1] : json();
        report["results"].push_back(row);
    }
    std::printf("gpu_sprite_bench: %s, %s, LP_NUM_THREADS %s, cores %s\n",
                report.value("/gl/version"_json_pointer, std::string("no GL")).c_str(),
                report["machine"]["compiler"].get<std::string>().c_str(),
                report["machine"]["LP_NUM_THREADS"].get<std::string>().c_str(),
                report["machine"]["cores"].get<std::string>().c_str());
    printTable(cases, columns);
    std::ofstream(o.json) << report.dump(2) << "\n";
    std::printf("figures written to %s\n", o.json.c_str());
    return 0;
}
