/*
 * Gives gesture tests a small stage, a virtual clock and a list of what recognisers reported. A
 * test creates a recogniser on one of the objects, passes it to record(), then feeds touches
 * through press, move and release while loop.runFor() advances the time. Touches enter at the
 * stage's processor, so hit testing and the path from the hit object up to the stage are exercised
 * as well. Without runFor() no time passes between touches.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gesture/GestureEvent.h"
#include "platform/gesture/Recogniser.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/touch/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/RunLoop.h"

namespace platform::gesture {

/// One report as a recogniser sent it.
struct Report {
    std::string type;
    gpu::Point location;
    double offsetX = 0;
    double offsetY = 0;
    double scale = 1;
    std::optional<SwipeDirection> direction;
};

// stage 300 x 300
//  ├ panel    sprite at (0,0)
//  │  ├ back     (0,0) 200 x 200
//  │  └ button   (20,20) 40 x 40
//  └ sibling  (220,220) 60 x 60
class GestureFixture : public testing::Test {
protected:
    // The members below are already initialised when this body runs, so it only has to link them.
    // The sibling hangs on the stage beside the panel, which keeps touches on it off the panel's
    // path.
    GestureFixture() {
        stage->addChild(panel);
        panel->addChild(back);
        panel->addChild(button);
        stage->addChild(sibling);
    }

    static std::shared_ptr<gpu::Quad> box(double x, double y, double size) {
        auto q = std::make_shared<gpu::Quad>(size, size);
        q->setX(x);
        q->setY(y);
        return q;
    }

    /// Records every report of a recogniser into reports.
    void record(Recogniser& r) {
        // One list takes the reports of several recognisers in the order they arrive; which of
        // them sent a report is not stored. The handlers capture this fixture, so it must outlive
        // any recogniser still reporting.
        for (const char* type : {GestureEvent::RECOGNIZED, GestureEvent::BEGAN,
                                 GestureEvent::CHANGED, GestureEvent::ENDED})
            r.on(type, [this](const GestureEvent& e) {
                reports.push_back(
                    {e.type(), e.location, e.offsetX, e.offsetY, e.scale, e.direction});
            });
    }

    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (auto& r : reports)
            out.push_back(r.type);
        return out;
    }

    // Touches go through the stage's processor, as the input pump feeds them.
    void press(int id, double x, double y) { touch(id, gpu::TouchPhase::Began, x, y); }
    void move(int id, double x, double y) { touch(id, gpu::TouchPhase::Moved, x, y); }
    void release(int id, double x, double y) { touch(id, gpu::TouchPhase::Ended, x, y); }
    void touch(int id, gpu::TouchPhase phase, double x, double y) {
        stage->touchProcessor().handleTouch(id, phase, x, y);
    }

    // The clock comes before the loop because the loop is built from it.
    std::shared_ptr<runtime::VirtualClock> clock = std::make_shared<runtime::VirtualClock>(0.0);
    runtime::RunLoop loop{clock};
    std::shared_ptr<gpu::Stage> stage = std::make_shared<gpu::Stage>(300, 300);
    std::shared_ptr<gpu::Sprite> panel = std::make_shared<gpu::Sprite>();
    std::shared_ptr<gpu::Quad> back = box(0, 0, 200);
    std::shared_ptr<gpu::Quad> button = box(20, 20, 40);
    std::shared_ptr<gpu::Quad> sibling = box(220, 220, 60);
    std::vector<Report> reports;
};

}  // namespace platform::gesture
