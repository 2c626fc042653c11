// Usage: gpu_scene_bench [--images=N] [Google Benchmark flags]
// Prints, for each way of drawing the scene, the draw calls and the median and 90th
// percentile wall milliseconds a frame (GPU work waited for), Google Benchmark's CPU time of
// the calling thread, then the ratios against SDL's renderer.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "fakes/gl/OffscreenGlContext.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/gpu/render/NullRenderBackend.h"
#include "platform/gpu/render/Renderer.h"
#include "platform/gpu/texture/TextureAtlas.h"

namespace {

using namespace platform;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kFrameSize = 64;
constexpr int kFrames = 16;  // a 4 x 4 grid of frames in a 256 x 256 atlas
constexpr unsigned kSeed = 20260101;
int gImages = 2000;

struct Figures {
    int drawCalls = 0;
    double medianMs = 0;
    double p90Ms = 0;
};
std::map<std::string, Figures> gFigures;

/// Opaque discs of 16 hues, one in each frame (so premultiplying changes nothing).
media::PixelBuffer atlasPixels() {
    media::PixelBuffer px(kFrameSize * 4, kFrameSize * 4);
    for (int f = 0; f < kFrames; ++f) {
        int ox = (f % 4) * kFrameSize, oy = (f / 4) * kFrameSize;
        uint32_t rgb = 0x404040u | (0x3fu << ((f % 3) * 8)) * (f + 1);
        for (int y = 0; y < kFrameSize; ++y)
            for (int x = 0; x < kFrameSize; ++x) {
                double dx = x - kFrameSize / 2.0 + 0.5, dy = y - kFrameSize / 2.0 + 0.5;
                if (dx * dx + dy * dy <= kFrameSize * kFrameSize / 4.0)
                    px.setPixel32(ox + x, oy + y, 0xff000000u | (rgb & 0xffffff));
            }
    }
    return px;
}

/// Positions and speeds of the moving sprites, the same for every renderer.
struct Mover {
    float x, y, vx, vy;
    int frame;
};

std::vector<Mover> makeMovers() {
    std::mt19937 rng(kSeed);
    std::uniform_real_distribution<float> px(0, kWidth - kFrameSize), py(0, kHeight - kFrameSize);
    std::uniform_real_distribution<float> speed(-8, 8);
    std::vector<Mover> m(gImages);
    for (int i = 0; i < gImages; ++i)
        m[i] = {px(rng), py(rng), speed(rng), speed(rng), static_cast<int>(rng() % kFrames)};
    return m;
}

void step(std::vector<Mover>& movers) {
    for (auto& m : movers) {
        m.x += m.vx;
        m.y += m.vy;
        if (m.x < 0 || m.x > kWidth - kFrameSize)
            m.vx = -m.vx;
        if (m.y < 0 || m.y > kHeight - kFrameSize)
            m.vy = -m.vy;
    }
}

/// Times each frame and keeps the figures under the benchmark's name.
template <class Frame>
void measure(benchmark::State& state, const std::string& name, Frame frame) {
    std::vector<double> ms;
    int calls = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        calls = frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    Figures f{calls, ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 9 / 10)]};
    gFigures[name] = f;
    state.counters["draw_calls"] = calls;
    state.counters["median_ms"] = f.medianMs;
    state.counters["p90_ms"] = f.p90Ms;
}

struct TreeScene {
    explicit TreeScene(std::unique_ptr<gpu::RenderBackend> backend)
        : renderer(std::move(backend)), movers(makeMovers()) {
        gpu::TextureAtlas atlas(gpu::Texture::fromPixelBuffer(atlasPixels()));
        for (int f = 0; f < kFrames; ++f)
            atlas.addRegion("disc" + std::to_string(f),
                            {double((f % 4) * kFrameSize), double((f / 4) * kFrameSize),
                             double(kFrameSize), double(kFrameSize)});
        auto frames = atlas.getTextures("disc");
        for (auto& m : movers) {
            auto img = std::make_shared<gpu::Image>(frames[m.frame]);
            images.push_back(img);
            stage.addChild(img);
        }
    }

    int frame() {
        step(movers);
        for (size_t i = 0; i < movers.size(); ++i) {
            images[i]->setX(movers[i].x);
            images[i]->setY(movers[i].y);
        }
        renderer.render(stage, {0, 0, kWidth, kHeight});
        return renderer.stats().drawCalls;
    }

    gpu::Stage stage{kWidth, kHeight, 0x102030};
    gpu::Renderer renderer;
    std::vector<Mover> movers;
    std::vector<std::shared_ptr<gpu::Image>> images;
};

void GpuTree_GLES2(benchmark::State& state) {
    fakes::gl::OffscreenGlContext gl(kWidth, kHeight);
    if (!gl.ok()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    TreeScene scene(std::make_unique<gpu::GlRenderBackend>());
    measure(state, "gpu tree, GLES2", [&] {
        int calls = scene.frame();
        glFinish();
        return calls;
    });
}

void GpuTree_NullBackend(benchmark::State& state) {
    TreeScene scene(std::make_unique<gpu::NullRenderBackend>());
    measure(state, "gpu tree, null backend", [&] { return scene.frame(); });
}

/// The same scene as one SDL_RenderGeometry call a frame.
void sdlScene(benchmark::State& state, SDL_Renderer* r, const std::string& name,
              void (*finish)() = nullptr) {
    media::PixelBuffer px = atlasPixels();
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                         px.width, px.height);
    SDL_UpdateTexture(tex, nullptr, px.pixels.data(), px.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    auto movers = makeMovers();
    std::vector<SDL_Vertex> v(movers.size() * 4);
    std::vector<int> idx;
    for (size_t q = 0; q < movers.size(); ++q)
        for (int i : {0, 1, 2, 1, 3, 2})
            idx.push_back(static_cast<int>(q * 4 + i));
    const float s = 1.0f / 4;
    measure(state, name, [&] {
        step(movers);
        for (size_t q = 0; q < movers.size(); ++q) {
            const Mover& m = movers[q];
            float u = (m.frame % 4) * s, w = (m.frame / 4) * s;
            SDL_Color c{255, 255, 255, 255};
            v[q * 4 + 0] = {{m.x, m.y}, c, {u, w}};
            v[q * 4 + 1] = {{m.x + kFrameSize, m.y}, c, {u + s, w}};
            v[q * 4 + 2] = {{m.x, m.y + kFrameSize}, c, {u, w + s}};
            v[q * 4 + 3] = {{m.x + kFrameSize, m.y + kFrameSize}, c, {u + s, w + s}};
        }
        SDL_SetRenderDrawColor(r, 0x10, 0x20, 0x30, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
        SDL_RenderFlush(r);
        // Waits for the GPU, as the tree's GL figures do.
        if (finish)
            finish();
        return 1;
    });
    SDL_DestroyTexture(tex);
}

void Sdl_Software(benchmark::State& state) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    sdlScene(state, r, "SDL software");
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

void Sdl_GLES2(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_Window* window = nullptr;
    SDL_Renderer* r = nullptr;
    if (SDL_VideoInit("offscreen") == 0)
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (window)
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) {
        state.SkipWithError(SDL_GetError());
        if (window)
            SDL_DestroyWindow(window);
        SDL_VideoQuit();
        return;
    }
    auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    sdlScene(state, r, "SDL opengles2", finish);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_VideoQuit();
}

BENCHMARK(GpuTree_GLES2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(GpuTree_NullBackend)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Sdl_GLES2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Sdl_Software)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void printSummary() {
    std::printf("\n%-26s %10s %10s %10s\n", "scene of images", "draws", "median ms", "p90 ms");
    for (const auto& [name, f] : gFigures)
        std::printf("%-26s %10d %10.3f %10.3f\n", name.c_str(), f.drawCalls, f.medianMs, f.p90Ms);
    for (const char* baseline : {"SDL opengles2", "SDL software"}) {
        auto b = gFigures.find(baseline);
        if (b == gFigures.end() || b->second.medianMs <= 0)
            continue;
        for (const char* ours : {"gpu tree, GLES2", "gpu tree, null backend"}) {
            auto o = gFigures.find(ours);
            if (o == gFigures.end())
                continue;
            std::printf("ratio %s / %s: %.2f\n", ours, baseline,
                        o->second.medianMs / b->second.medianMs);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--images=", 9) == 0)
            gImages = std::max(1, std::atoi(argv[i] + 9));
        else
            rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    std::printf("%d images from one atlas at %d x %d, seed %u\n", gImages, kWidth, kHeight, kSeed);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
