#pragma once

#include <gtest/gtest.h>

#include "../../classic/ClassicFixture.h"
#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/render/Batcher.h"
#include "platform/gpu/render/NullRenderBackend.h"

namespace gpu_text_test {

/// The build's application folder (fonts, hyphenation patterns), and drawing without a GL.
class AppFontsTest : public classic_test::ClassicTest {
protected:
    /// Draws one object as a frame would, without a GL; returns the batches drawn.
    size_t renderAlone(platform::gpu::DisplayObject& object) {
        painter.beginFrame({0, 0, 100, 100}, 100, 100, 0);
        painter.pushState(object);
        object.render(painter);
        painter.popState();
        painter.endFrame();
        return backend.batches().size();
    }

    platform::gpu::NullRenderBackend backend;
    platform::gpu::Batcher painter{backend};
};

}  // namespace gpu_text_test
