#include "game/hidden_objects/ui/coins/SpinningCoin.h"

#include <algorithm>

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/anim/AnimationClock.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::ui::coins {

using platform::gpu::Texture;
using platform::runtime::Random;

namespace {

// A coin whose art is missing still has a size, so that the layouts around it hold.
constexpr int kBlankSize = 48;
// The earliest and the spread of the wait before an intermittent coin spins, in seconds.
constexpr double kSpinWait = 1;
constexpr double kSpinWaitSpread = 3;

struct FrameCache {
    const platform::gpu::assets::AssetManager* assets = nullptr;
    std::vector<std::weak_ptr<Texture>> frames;
    std::shared_ptr<Texture> blank;
};

FrameCache& cache() {
    static FrameCache c;
    return c;
}

bool cacheValid(const FrameCache& c) {
    if (c.frames.empty() || c.assets != Root::assets)
        return false;
    return std::none_of(c.frames.begin(), c.frames.end(),
                        [](const auto& f) { return f.expired(); });
}

}  // namespace

std::vector<std::shared_ptr<Texture>> SpinningCoin::frames() {
    auto& c = cache();
    std::vector<std::shared_ptr<Texture>> out;
    if (cacheValid(c)) {
        for (const auto& f : c.frames)
            out.push_back(f.lock());
        return out;
    }
    c.frames.clear();
    c.assets = Root::assets;
    if (Root::assets)
        out = Root::assets->getTextures(FRAME_PREFIX);
    if (out.empty()) {
        utils::qmtrace("SpinningCoin: no coin frames; the coin shows blank");
        if (!c.blank)
            c.blank =
                Texture::fromPixelBuffer(platform::media::PixelBuffer(kBlankSize, kBlankSize));
        return {c.blank};
    }
    if (int(out.size()) <= STATIC_FRAME + 1)
        utils::qmtrace("SpinningCoin: only " + std::to_string(out.size()) +
                       " coin frames; the coin rests on its last frame");
    for (const auto& t : out)
        c.frames.push_back(t);
    return out;
}

SpinningCoin::SpinningCoin(const std::string& mode, bool centerPivot) : FrameClip(frames(), FPS) {
    setLoop(true);
    if (centerPivot) {
        setPivotX(width() / 2);
        setPivotY(height() / 2);
    }
    listeners_ += addEventListener(ADDED_TO_STAGE, [this](auto&) { onStageChanged(true); });
    listeners_ += addEventListener(REMOVED_FROM_STAGE, [this](auto&) { onStageChanged(false); });
    setMode(mode);
}

SpinningCoin::~SpinningCoin() {
    cancelSpin();
}

platform::gpu::AnimationClock* SpinningCoin::clock() {
    auto* display = platform::gpu::GpuRuntime::current();
    return display ? &display->clock() : nullptr;
}

int SpinningCoin::restFrame() const {
    return std::min(STATIC_FRAME, numFrames() - 1);
}

bool SpinningCoin::onClock() const {
    auto* c = clock();
    return c && c->contains(static_cast<const Animatable*>(this));
}

void SpinningCoin::setMode(const std::string& mode) {
    _mode = mode;
    if (disposed_)
        return;
    if (mode == MODE_STATIC) {
        cancelSpin();
        rest();
    } else if (mode == MODE_SPINNING) {
        cancelSpin();
        play();
        joinClock();
    } else if (mode == MODE_INTERMITTENT) {
        rest();
        scheduleSpin();
    }
}

void SpinningCoin::gotoRandomFrame() {
    setCurrentFrame(Random::nextInt(numFrames()));
}

void SpinningCoin::advanceTime(double seconds) {
    // Keeps the coin alive while it may leave the clock or its parent below.
    auto self = shared_from_this();
    FrameClip::advanceTime(seconds);
    if (_mode != MODE_INTERMITTENT || currentFrame() != restFrame())
        return;
    if (Random::next() < STOP_CHANCE) {
        rest();
        scheduleSpin();
    }
}

void SpinningCoin::dispose() {
    disposed_ = true;
    cancelSpin();
    leaveClock();
    wantsClock_ = false;
    listeners_.removeAll();
    FrameClip::dispose();
}

void SpinningCoin::rest() {
    leaveClock();
    wantsClock_ = false;
    pause();
    setCurrentFrame(restFrame());
}

void SpinningCoin::scheduleSpin() {
    cancelSpin();
    auto* c = clock();
    if (!c)
        return;
    // The constructor may schedule the first spin, before any shared pointer to the coin
    // exists: the call is tied to the coin's life through its own token instead.
    std::weak_ptr<int> alive = alive_;
    pendingSpin_ = c->delayedCall(
        [this, alive] {
            if (!alive.expired())
                startSpin();
        },
        kSpinWait + kSpinWaitSpread * Random::next(), alive);
}

void SpinningCoin::cancelSpin() {
    if (!pendingSpin_)
        return;
    if (auto* c = clock())
        c->remove(pendingSpin_.get());
    pendingSpin_.reset();
}

void SpinningCoin::startSpin() {
    pendingSpin_.reset();
    // The turn starts just past the rest frame, so that coming round to it ends the turn.
    setCurrentFrame(numFrames() > 1 ? (restFrame() + 1) % numFrames() : 0);
    play();
    joinClock();
}

void SpinningCoin::joinClock() {
    wantsClock_ = true;
    auto* c = clock();
    if (!c || !stage() || onClock())
        return;
    auto self = shared_from_this();
    c->add(std::shared_ptr<Animatable>(self, static_cast<Animatable*>(this)));
}

void SpinningCoin::leaveClock() {
    if (auto* c = clock())
        c->remove(static_cast<Animatable*>(this));
}

void SpinningCoin::onStageChanged(bool onStage) {
    // Off the stage the coin holds still and the clock keeps nothing of it.
    if (!onStage) {
        leaveClock();
        return;
    }
    if (wantsClock_)
        joinClock();
}

}  // namespace hidden_objects::ui::coins
