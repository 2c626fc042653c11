#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/touch/Touch.h"

namespace platform::gpu {
class DisplayObject;
class Stage;
class TouchEvent;
}  // namespace platform::gpu

namespace platform::gesture {

class Recogniser;

/// Feeds the recognisers of one stage from a single touch listener on it. A touch that
/// begins goes to the recognisers of its target and of every ancestor up to the stage,
/// innermost first; its moves and its end go to the same recognisers, wherever the finger
/// goes. A touch that vanishes from the stage's touches without an end (its target left the
/// stage) is cancelled. Touch handlers that stop propagation hide touches from gestures.
class GestureManager {
public:
    /// The stage's manager, connected on first use; a stage has one listener however many
    /// recognisers it feeds. The registry holds stages and managers weakly: a manager lives
    /// while a recogniser it feeds holds it. Null for a stage no shared pointer holds.
    static std::shared_ptr<GestureManager> forStage(gpu::Stage& stage);

    ~GestureManager();
    GestureManager(const GestureManager&) = delete;
    GestureManager& operator=(const GestureManager&) = delete;

    void add(const std::shared_ptr<Recogniser>& recogniser);
    void remove(const Recogniser* recogniser);
    /// Recognisers fed now (tests check clean-up with it).
    size_t size();
    /// False once the stage is gone or has dropped its listeners.
    bool connected() const { return listener_.active(); }

private:
    explicit GestureManager(gpu::Stage& stage);

    struct Entry {
        const Recogniser* key;
        std::weak_ptr<Recogniser> recogniser;
    };
    using Owners = std::vector<std::weak_ptr<Recogniser>>;

    void onTouch(const gpu::TouchEvent& event);
    void cancelVanished(const gpu::TouchEvent& event);
    void began(const gpu::Touch& touch);
    void moved(const gpu::Touch& touch);
    void ended(const gpu::Touch& touch);
    void cancel(int id);
    /// The live recognisers that took a touch, which then has none.
    std::vector<std::shared_ptr<Recogniser>> takeOwners(int id);
    std::vector<std::shared_ptr<Recogniser>> onPath(const gpu::DisplayObject* target);
    void prune();

    std::weak_ptr<gpu::DisplayObject> stage_;
    events::ListenerHandle listener_;
    std::vector<Entry> entries_;
    // The recognisers that took each touch down now, by touch id.
    std::map<int, Owners> owners_;
};

}  // namespace platform::gesture
