#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/filters/DisplacementMapFilter.h"
#include "platform/gpu/geom/Rectangle.h"
#include "platform/gpu/texture/Texture.h"
#include "platform/media/AsyncImageDecoder.h"
#include "platform/media/PixelBuffer.h"
#include "platform/sensors/Accelerometer.h"

namespace hidden_objects::utils {

/// Gives a scene picture a "3D" look: loads its grey depth map, fits it to the picture on
/// screen and displaces the picture's pixels by it, the strength following the device's tilt
/// or, without an accelerometer, the hovering pointer. It owns no picture.
class Map3DLoader {
public:
    static constexpr double ROTATION_EASING_DISP = 9;
    /// The hover input's displacement at the screen's edges.
    static constexpr double HOVER_LIMIT = 30;
    static constexpr double TILT_GAIN = 120;
    static constexpr double TILT_LIMIT_1X = 22;
    static constexpr double TILT_LIMIT_2X = 65;

    using Progress = std::function<void(double)>;

    explicit Map3DLoader(Progress onProgress = nullptr);
    ~Map3DLoader();
    Map3DLoader(const Map3DLoader&) = delete;
    Map3DLoader& operator=(const Map3DLoader&) = delete;

    /// Loads game/maps/map<n>.jpg of the application folder, else game/maps/<n>map.jpg.
    void loadMapLevelNu(uint32_t n);
    /// Loads any map file; a missing file loads nothing and reports nothing.
    void loadFile(const std::filesystem::path& file);
    /// The depth map stretched to the picture's on-screen size (black without a map); the
    /// caller owns it.
    std::shared_ptr<platform::gpu::Texture> getMapTexture(const platform::gpu::Rectangle& bounds);
    /// Puts the displacement on the container and starts the effect.
    void addDisplacement(std::shared_ptr<platform::gpu::Texture> mapTexture,
                         std::shared_ptr<platform::gpu::DisplayObjectContainer> container);
    void start3D();
    /// Stops the inputs and the easing and takes the filter off the container.
    void stop3D();
    /// stop3D, then the loader goes; the object is not used again.
    void clean();

    std::shared_ptr<platform::gpu::Texture> map_tex;
    bool fileExist = false;

    // What tests read.
    bool mapDecoded() const { return mapBitmapData.has_value(); }
    double targetX() const { return xDisplace; }
    double targetY() const { return yDisplace; }
    const platform::gpu::DisplacementMapFilter* filter() const { return dmf.get(); }

private:
    void updateViaMouse(platform::events::Event& e);
    void takeRestPosition(platform::events::Event& e);
    void updateViaAcc(platform::events::Event& e);
    void applyDisplacement();

    Progress onProgress;
    std::filesystem::path mapFile;
    std::unique_ptr<platform::media::AsyncImageDecoder> mapLoader;
    platform::runtime::LoopHandle pendingDecode_;
    std::optional<platform::media::PixelBuffer> mapBitmapData;
    std::shared_ptr<platform::gpu::DisplacementMapFilter> dmf;
    std::unique_ptr<platform::sensors::Accelerometer> acc;
    int32_t accReqUpdateInterval = 150;
    bool mouseInputMode = true;
    double baseAccelerationX = std::numeric_limits<double>::quiet_NaN();
    double baseAccelerationY = std::numeric_limits<double>::quiet_NaN();
    int textureScaleFactor = 1;
    double xDisplace = 0;
    double yDisplace = 0;
    uint32_t wid = 480;
    uint32_t hei = 800;
    std::weak_ptr<platform::gpu::DisplayObjectContainer> container;
    platform::events::ScopedListeners inputListeners_;
};

}  // namespace hidden_objects::utils
