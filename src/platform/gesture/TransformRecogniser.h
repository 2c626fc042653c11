#pragma once

#include <memory>

#include "platform/gesture/Recogniser.h"

namespace platform::gesture {

/// Pan and pinch from the first two touches that begin on the object (or a descendant);
/// further touches are ignored. The first move sends BEGAN, then every move sends CHANGED
/// with the move of the touches' centre since the previous change and, with two touches,
/// the ratio of their distance to the previous one (1 with one touch). A finger put down
/// or lifted moves the centre without a report. Lifting the last finger sends ENDED.
class TransformRecogniser : public Recogniser {
public:
    static std::shared_ptr<TransformRecogniser> create(
        const std::shared_ptr<gpu::DisplayObject>& target);

protected:
    TransformRecogniser() = default;

    void touchBegan(const gpu::Touch& touch) override;
    void touchMoved(const gpu::Touch& touch) override;
    void touchEnded(const gpu::Touch& touch) override;
    void touchCancelled() override;
    void reset() override;

private:
    /// Takes the current centre and spread as the base of the next change.
    void rebase();
    /// The centre of the touches in use and the distance between the first two (0 for one).
    gpu::Point centre() const;
    double spread() const;
    bool inUse(int id) const;
    void finishIfIdle();

    gpu::Point centre_;
    double spread_ = 0;
    bool began_ = false;
};

}  // namespace platform::gesture
