#pragma once

#include <memory>
#include <string>

#include "platform/gpu/anim/AnimationClock.h"
#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/display/Image.h"

namespace hidden_objects::ui::slots {

/// Small placing operations on display objects shared by the slot machine's widgets.
class DisplayHelper {
public:
    using Object = platform::gpu::DisplayObject;
    using Container = platform::gpu::DisplayObjectContainer;
    using Image = platform::gpu::Image;

    /// Sets the position in whole numbers.
    static void setPos(Object& object, double x, double y);
    /// Puts the pivot at half the width and half the height.
    static void centerPivot(Object& object);
    /// A picture of the asset manager's texture of that name, its pivot centred; a missing
    /// texture gives an empty picture and a log line.
    static std::shared_ptr<Image> createAndCenterImage(const std::string& texture);
    /// createAndCenterImage, then scale, rotation and position; added on top for index -1,
    /// else at that index.
    static std::shared_ptr<Image> createCenterAddImage(const std::string& texture,
                                                       Container& container, double x, double y,
                                                       double scaleX, double scaleY,
                                                       double rotation, int index = -1);
    /// The same without centring the pivot.
    static std::shared_ptr<Image> createAddImage(const std::string& texture, Container& container,
                                                 double x, double y, double scaleX, double scaleY,
                                                 double rotation, int index = -1);
    /// The display's animation clock, or one of our own when there is no display (tests).
    static platform::gpu::AnimationClock& clock();
    /// Moves an object to another container where it stands on the screen, on top or at index.
    static void changeParent(const std::shared_ptr<Object>& object, Container& newParent,
                             int index = -1);

private:
    static std::shared_ptr<Image> image(const std::string& texture);
    static void place(const std::shared_ptr<Image>& image, Container& container, double x, double y,
                      double scaleX, double scaleY, double rotation, int index);
};

}  // namespace hidden_objects::ui::slots
