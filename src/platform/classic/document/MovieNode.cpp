/*
 * Plays a list of frames by showing and hiding named children. Elapsed time arrives with each
 * ENTER_FRAME event and is saved up until it covers one or more frames; clicks on named children
 * can jump to a frame and stop there. Both paths end in enter, which sets the current frame,
 * applies its visibility and obeys its stop mark.
 */
#include "platform/classic/document/MovieNode.h"

#include <algorithm>
#include <cmath>

#include "platform/classic/MouseEvents.h"
#include "platform/classic/StageEvents.h"

namespace platform::classic::document {

namespace {
// A long pause (a stalled loop, a virtual clock jumped ahead) plays at most one round.
constexpr int kMaxFramesPerStep = 1000;
}  // namespace

MovieNode::MovieNode(std::vector<Frame> frames, std::vector<Action> actions, double frameRate)
    : frames_(std::move(frames)),
      actions_(std::move(actions)),
      frameRate_(std::isfinite(frameRate) && frameRate > 0 ? frameRate : 24) {
    // enter needs at least one frame to clamp to and index, so an empty list gets a blank one.
    if (frames_.empty())
        frames_.push_back({});
    // Collects the names that appear in some frame. Children with other names are left alone by
    // enter and keep their own visibility.
    for (const auto& f : frames_)
        framed_.insert(f.shown.begin(), f.shown.end());
    addEventListener(mouse_events::CLICK, [this](events::Event& e) { onClick(e); });
    addEventListener(stage_events::ENTER_FRAME,
                     [this](events::Event& e) { advanceTime(e.data().asNumber()); });
}

const std::string& MovieNode::currentLabel() const {
    static const std::string none;
    return current_ >= 1 ? frames_[current_ - 1].label : none;
}

void MovieNode::play() {
    playing_ = true;
}

void MovieNode::stop() {
    playing_ = false;
    // Time saved up so far is dropped, so a later play starts with a full frame.
    pendingMs_ = 0;
}

void MovieNode::gotoAndStop(int frame) {
    stop();
    enter(frame);
    playing_ = false;
}

bool MovieNode::gotoAndStop(const std::string& label) {
    auto frame = frameOf(label);
    if (!frame)
        return false;
    gotoAndStop(*frame);
    return true;
}

void MovieNode::gotoAndPlay(int frame) {
    // Set before entering, so that a frame with a stop mark can still halt the movie.
    playing_ = true;
    pendingMs_ = 0;
    enter(frame);
}

std::optional<int> MovieNode::frameOf(const std::string& label) const {
    for (size_t i = 0; i < frames_.size(); ++i)
        if (!label.empty() && frames_[i].label == label)
            return static_cast<int>(i) + 1;
    return std::nullopt;
}

void MovieNode::advanceTime(double ms) {
    if (!playing_ || !std::isfinite(ms) || ms <= 0)
        return;
    pendingMs_ += ms;
    double frameMs = 1000.0 / frameRate_;
    int steps = 0;
    // At 24 frames a second a frame lasts about 41.7 ms, so 100 ms gives two steps and keeps about
    // 16.7 ms for the next call. playing_ is tested on each round because enter may reach a stop
    // mark.
    while (playing_ && pendingMs_ >= frameMs && steps++ < kMaxFramesPerStep) {
        pendingMs_ -= frameMs;
        enter(current_ >= totalFrames() ? 1 : current_ + 1);
    }
    // Time left over after the largest allowed run is dropped, or the movie would keep racing to
    // catch up on later calls.
    if (steps >= kMaxFramesPerStep)
        pendingMs_ = 0;
}

void MovieNode::enter(int frame) {
    current_ = std::clamp(frame, 1, totalFrames());
    const Frame& f = frames_[current_ - 1];
    for (int i = 0; i < numChildren(); ++i) {
        auto child = getChildAt(i);
        if (framed_.count(child->name()))
            child->setVisible(std::find(f.shown.begin(), f.shown.end(), child->name()) !=
                              f.shown.end());
    }
    if (f.stop)
        stop();
}

void MovieNode::onClick(events::Event& event) {
    // The walk goes from the clicked node up to this movie, so the innermost name with a fitting
    // action wins. On one node the first fitting action in the list is taken, and a click causes
    // at most one jump.
    for (auto* n = dynamic_cast<Node*>(event.target()); n && n != this; n = n->parent()) {
        for (const auto& a : actions_) {
            if (a.button != n->name() || (a.onFrame != 0 && a.onFrame != current_))
                continue;
            if (a.label.empty())
                gotoAndStop(a.frame);
            else
                gotoAndStop(a.label);
            return;
        }
    }
}

}  // namespace platform::classic::document
