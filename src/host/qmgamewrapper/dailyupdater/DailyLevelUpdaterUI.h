#pragma once

#include <memory>

#include "platform/classic/Group.h"
#include "platform/classic/ShapeNode.h"
#include "platform/events/ListenerHandle.h"

namespace qmgamewrapper::dailyupdater {

/// The panel shown while daily files download: a background, a progress bar and a skip
/// button, laid out on a portrait design of 600 by 1024. A tap on the button dispatches
/// EVENT_SKIP.
class DailyLevelUpdaterUI : public platform::classic::Group {
public:
    static constexpr const char* EVENT_SKIP = "skip";
    static constexpr double WIDTH = 600;
    static constexpr double HEIGHT = 1024;
    static constexpr double BUTTON_X = 415;
    static constexpr double BUTTON_Y = 748;
    static constexpr double PROGRESSBAR_X = 117;
    static constexpr double PROGRESSBAR_Y = 753;
    static constexpr double PROGRESSBAR_W = 288;
    static constexpr double PROGRESSBAR_H = 33;

    DailyLevelUpdaterUI();
    std::string className() const override {
        return "qmgamewrapper::dailyupdater::DailyLevelUpdaterUI";
    }

    void setProgress(double progress);
    /// Places the panel whole and centred on a stage of that size, never enlarged, with its
    /// backdrop over the whole stage.
    void fitTo(double stageWidth, double stageHeight);
    /// Removes the skip listener and every part, and takes the panel off its parent.
    void destroy();

private:
    std::shared_ptr<platform::classic::ShapeNode> background_;
    std::shared_ptr<platform::classic::ShapeNode> bar_;
    std::shared_ptr<platform::classic::Group> button_;
    platform::events::ListenerHandle skipListener_;
};

}  // namespace qmgamewrapper::dailyupdater
