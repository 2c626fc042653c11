#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/classic/Group.h"

namespace platform::classic::document {

/// A container that plays frames: each frame shows some of its named children and hides
/// the others that frames name (children no frame names always show). Playback advances at
/// the frame rate, wraps after the last frame and stops on frames marked so. Button actions
/// are declared, never code: a click on a descendant of that name goes to a frame (a number
/// or a label) and stops there, optionally only while a given frame shows. Frames count
/// from 1.
class MovieNode : public Group {
public:
    struct Frame {
        std::string label;
        std::vector<std::string> shown;
        /// Playback stops on entering this frame.
        bool stop = false;
    };
    struct Action {
        std::string button;
        /// Acts only while this frame shows; 0 for every frame.
        int onFrame = 0;
        /// The frame to go to, or a label when `label` is set.
        int frame = 1;
        std::string label;
    };

    MovieNode(std::vector<Frame> frames, std::vector<Action> actions, double frameRate);
    std::string className() const override { return "platform::classic::document::MovieNode"; }

    int currentFrame() const { return current_; }
    int totalFrames() const { return static_cast<int>(frames_.size()); }
    /// The label of the current frame; empty when it has none.
    const std::string& currentLabel() const;
    double frameRate() const { return frameRate_; }
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    /// Goes to a frame (clamped to 1..totalFrames) and stops there.
    void gotoAndStop(int frame);
    /// Goes to a labelled frame and stops; false, and nothing changes, for an unknown label.
    bool gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    /// The frame number of a label, if one has it.
    std::optional<int> frameOf(const std::string& label) const;

    /// Moves playback on by that much time (called each frame by the stage it is on).
    void advanceTime(double ms);

private:
    void enter(int frame);
    void onClick(events::Event& event);

    std::vector<Frame> frames_;
    std::vector<Action> actions_;
    std::set<std::string> framed_;
    double frameRate_;
    int current_ = 0;
    bool playing_ = true;
    double pendingMs_ = 0;
};

}  // namespace platform::classic::document
