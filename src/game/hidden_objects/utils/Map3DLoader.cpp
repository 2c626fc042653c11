/*
 * Shifts a picture's pixels by a depth map to suggest depth. loadFile decodes the map
 * asynchronously into mapBitmapData, getMapTexture stretches that into a texture, and
 * addDisplacement builds the filter from a texture and starts the inputs. The input handlers write
 * only the targets xDisplace and yDisplace; the frame handler eases the filter's scales towards
 * them. A texture asked for before the decode ends is plain black, and the later decode does not
 * update it.
 */
#include "game/hidden_objects/utils/Map3DLoader.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/hidden_objects/Engine.h"
#include "platform/classic/Canvas.h"
#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/touch/TouchEvent.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"
#include "platform/sensors/AccelerometerEvent.h"
#include "platform/storage/FileRead.h"

namespace hidden_objects::utils {

using platform::gpu::DisplacementMapFilter;
using platform::gpu::DisplayObject;

Map3DLoader::Map3DLoader(Progress onProgress) : onProgress(std::move(onProgress)) {
    if (auto* engine = Engine::inst) {
        textureScaleFactor = engine->textureScaleFactor;
        // Clamped before the cast, as a negative size would become a huge unsigned one. A size of
        // 0 makes updateViaMouse return early.
        wid = static_cast<uint32_t>(std::max(engine->wid, 0));
        hei = static_cast<uint32_t>(std::max(engine->hei, 0));
    }
    // Without a run loop there is no decoder, and loadFile stops after setting fileExist.
    if (auto* loop = platform::runtime::RunLoop::current())
        mapLoader = std::make_unique<platform::media::AsyncImageDecoder>(*loop);
    acc = std::make_unique<platform::sensors::Accelerometer>(accReqUpdateInterval);
    mouseInputMode = acc->muted();
}

Map3DLoader::~Map3DLoader() {
    clean();
}

void Map3DLoader::loadMapLevelNu(uint32_t n) {
    const std::filesystem::path folder =
        (Engine::inst ? Engine::inst->appDir : std::filesystem::path()) / "game" / "maps";
    const std::string number = std::to_string(n);
    std::filesystem::path file = folder / ("map" + number + ".jpg");
    std::error_code ec;
    // With the error code, a failed check counts as a missing file instead of throwing. The second
    // name needs no check here because loadFile makes its own.
    if (!std::filesystem::exists(file, ec))
        file = folder / (number + "map.jpg");
    loadFile(file);
}

void Map3DLoader::loadFile(const std::filesystem::path& file) {
    mapFile = file;
    std::error_code ec;
    fileExist = std::filesystem::is_regular_file(file, ec);
    if (!fileExist || !mapLoader)
        return;
    auto content = platform::storage::readWholeFile(file);
    if (!content.ok()) {
        platform::runtime::Log::debug("depth map: " + content.error);
        return;
    }
    // Reports that the file has been read, not that the picture is ready: the decode has yet to
    // begin.
    if (onProgress)
        onProgress(1.0);
    std::vector<uint8_t> bytes(content.bytes.begin(), content.bytes.end());
    // The handle is kept so that clean() can cancel the decode, whose callback writes to this
    // object.
    pendingDecode_ = mapLoader->decode(std::move(bytes), [this, file](auto result) {
        // After a failed decode the map of an earlier load, if there was one, stays in use.
        if (!result.ok()) {
            platform::runtime::Log::debug("depth map " + file.string() + ": " + result.error);
            return;
        }
        mapBitmapData = std::move(*result.picture);
    });
}

std::shared_ptr<platform::gpu::Texture> Map3DLoader::getMapTexture(
    const platform::gpu::Rectangle& bounds) {
    // Fractions of a pixel are cut off and a negative size becomes 0.
    const int w = std::max(0, static_cast<int>(bounds.width));
    const int h = std::max(0, static_cast<int>(bounds.height));
    platform::classic::Canvas canvas(w, h, false, 0xFF000000);
    if (mapBitmapData && !mapBitmapData->empty()) {
        // The two axes scale separately, so the map's proportions may change: 512 by 512 on a
        // picture of 256 by 384 is scaled by 0.5 and 0.75.
        const platform::classic::Canvas map(*mapBitmapData, false);
        // The filter reads the map from the picture's own top-left, so the map is stretched
        // over the canvas from its origin.
        canvas.draw(
            map,
            platform::classic::Matrix::scaling(double(w) / map.width(), double(h) / map.height()),
            true);
    }
    map_tex = platform::gpu::Texture::fromPixelBuffer(canvas.pixels(), false, 1);
    return map_tex;
}

void Map3DLoader::addDisplacement(std::shared_ptr<platform::gpu::Texture> mapTexture,
                                  std::shared_ptr<platform::gpu::DisplayObjectContainer> target) {
    // Has to come before container is overwritten, since stop3D could no longer reach the previous
    // container to take its filter off.
    stop3D();
    container = target;
    // Both directions read the same channel, which is enough for a grey map. The scales start at 1
    // and applyDisplacement moves them from there.
    dmf = std::make_shared<DisplacementMapFilter>(std::move(mapTexture), platform::gpu::Point{},
                                                  DisplacementMapFilter::Channel::Blue,
                                                  DisplacementMapFilter::Channel::Blue, 1, 1);
    if (target)
        target->setFilter(dmf);
    start3D();
}

void Map3DLoader::start3D() {
    auto target = container.lock();
    if (!target)
        return;
    // Lets a repeated start3D replace the listeners instead of adding a second set.
    inputListeners_.removeAll();
    if (mouseInputMode) {
        if (auto* parent = target->parent())
            inputListeners_ += parent->addEventListener(platform::gpu::TouchEvent::TOUCH,
                                                        [this](auto& e) { updateViaMouse(e); });
    } else if (acc) {
        // NaN marks the rest position as not yet taken, so every start treats the device's posture
        // at its first reading as neutral.
        baseAccelerationX = baseAccelerationY = std::numeric_limits<double>::quiet_NaN();
        inputListeners_ +=
            acc->addEventListener(platform::sensors::AccelerometerEvent::UPDATE, [this](auto& e) {
                // Testing x alone is enough, because takeRestPosition sets both bases from one
                // reading. That reading then gives a target of 0.
                if (std::isnan(baseAccelerationX))
                    takeRestPosition(e);
                updateViaAcc(e);
            });
    }
    inputListeners_ += target->addEventListener(DisplayObject::ENTER_FRAME,
                                                [this](auto&) { applyDisplacement(); });
}

void Map3DLoader::takeRestPosition(platform::events::Event& e) {
    const auto& reading = static_cast<platform::sensors::AccelerometerEvent&>(e);
    baseAccelerationX = reading.accelerationX;
    baseAccelerationY = reading.accelerationY;
}

void Map3DLoader::updateViaMouse(platform::events::Event& e) {
    const auto& touches = static_cast<platform::gpu::TouchEvent&>(e);
    auto target = container.lock();
    auto* parent = target ? target->parent() : nullptr;
    if (!parent || wid == 0 || hei == 0)
        return;
    const auto* touch = touches.getTouch(*parent, platform::gpu::TouchPhase::Hover);
    if (!touch)
        return;
    // On a screen 480 wide, x at 120 gives -30 + 60 * 120 / 480 = -15; the middle gives 0.
    xDisplace = -HOVER_LIMIT + 2 * HOVER_LIMIT * touch->global.x / wid;
    yDisplace = -HOVER_LIMIT + 2 * HOVER_LIMIT * touch->global.y / hei;
}

void Map3DLoader::updateViaAcc(platform::events::Event& e) {
    const auto& reading = static_cast<platform::sensors::AccelerometerEvent&>(e);
    const double limit = textureScaleFactor == 1 ? TILT_LIMIT_1X : TILT_LIMIT_2X;
    // At scale factor 1 a change of 0.1 gives 12, while 0.5 would give 60 and is held at 22.
    xDisplace = std::clamp((reading.accelerationX - baseAccelerationX) * TILT_GAIN, -limit, limit);
    yDisplace = std::clamp((reading.accelerationY - baseAccelerationY) * TILT_GAIN, -limit, limit);
}

void Map3DLoader::applyDisplacement() {
    // 0 is also the value before any input has arrived, so until then the filter keeps its initial
    // scales.
    if (!dmf || xDisplace == 0 || yDisplace == 0)
        return;
    dmf->setScaleX(dmf->scaleX() + (xDisplace - dmf->scaleX()) / ROTATION_EASING_DISP);
    dmf->setScaleY(dmf->scaleY() + (yDisplace - dmf->scaleY()) / ROTATION_EASING_DISP);
}

void Map3DLoader::stop3D() {
    inputListeners_.removeAll();
    // The container is held weakly and may be gone already. start3D does not put the filter back;
    // addDisplacement does.
    if (auto target = container.lock())
        target->setFilter(nullptr);
}

void Map3DLoader::clean() {
    stop3D();
    // The decode is cancelled before its decoder is destroyed.
    pendingDecode_.cancel();
    mapLoader.reset();
}

}  // namespace hidden_objects::utils
