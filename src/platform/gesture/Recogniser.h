#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gesture/GestureEvent.h"
#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/touch/Touch.h"

namespace platform::gesture {

class GestureManager;

/// The common part of every recogniser: it watches one display object, held weakly, and
/// gets the touches that begin on that object or its descendants from the stage's
/// GestureManager while the object is on a stage. Leaving the stage drops the touches in
/// progress without a report; dispose() ends it for good. Its reports are GestureEvents
/// dispatched on the recogniser itself.
class Recogniser : public events::EventDispatcher, public std::enable_shared_from_this<Recogniser> {
public:
    ~Recogniser() override;

    /// The watched object, or null once it is gone.
    std::shared_ptr<gpu::DisplayObject> target() const { return target_.lock(); }
    /// True while touches can reach it: not disposed, its object alive and on a stage.
    bool attached() const;
    /// Stops for good: drops its touches and removes its listeners and everyone's on it.
    void dispose();

    /// Listens for one kind of GestureEvent; the handle removes the listener.
    events::ListenerHandle on(const std::string& type,
                              std::function<void(const GestureEvent&)> handler);

protected:
    Recogniser() = default;

    /// Finishes construction of a recogniser made by a subclass's create(): the object's
    /// stage events can only be watched once a shared pointer owns the recogniser.
    template <class T>
    static std::shared_ptr<T> start(std::shared_ptr<T> recogniser,
                                    const std::shared_ptr<gpu::DisplayObject>& target) {
        recogniser->watch(target);
        return recogniser;
    }

    /// The touches it follows now, in the order they began, at their latest positions.
    const std::vector<gpu::Touch>& touches() const { return touches_; }
    /// Milliseconds of the run loop's clock; 0 without a loop, so time limits never trip.
    static double now();
    /// Dispatches a report; false when a handler disposed or detached the recogniser, so
    /// the caller stops.
    bool report(GestureEvent& event);

    virtual void touchBegan(const gpu::Touch& touch) = 0;
    virtual void touchMoved(const gpu::Touch& touch) = 0;
    virtual void touchEnded(const gpu::Touch& touch) = 0;
    /// A touch vanished without an end (its target left the stage meanwhile).
    virtual void touchCancelled() = 0;
    /// Forgets the gesture in progress without a report; touches() is already empty.
    virtual void reset() = 0;

private:
    friend class GestureManager;

    void watch(const std::shared_ptr<gpu::DisplayObject>& target);
    void attach();
    void detach();
    void began(const gpu::Touch& touch);
    void moved(const gpu::Touch& touch);
    void ended(const gpu::Touch& touch);
    void cancelled(int id);
    gpu::Touch* find(int id);

    std::weak_ptr<gpu::DisplayObject> target_;
    events::ListenerHandle added_;
    events::ListenerHandle removed_;
    // Held: the registry keeps managers only while their recognisers do.
    std::shared_ptr<GestureManager> manager_;
    std::vector<gpu::Touch> touches_;
    bool disposed_ = false;
};

}  // namespace platform::gesture
