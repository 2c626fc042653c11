#pragma once

#include <gtest/gtest.h>

#include "fakes/TempFolder.h"
#include "platform/classic/text/Hyphenation.h"
#include "platform/gpu/DisplayObject.h"
#include "platform/gpu/NullRenderBackend.h"
#include "platform/gpu/Painter.h"
#include "platform/runtime/Folders.h"

namespace gpu_text_test {

/// Points the application folder at the build's (fonts, hyphenation patterns) once.
class AppFontsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static fakes::TempFolder temp;
        static bool configured = false;
        if (configured)
            return;
        configured = true;
        platform::runtime::Folders::configure(HO_TEST_APP_DIR, temp / "storage",
                                              temp / "documents");
        platform::classic::text::Hyphenation::registerEnglish();
    }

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
    platform::gpu::Painter painter{backend};
};

}  // namespace gpu_text_test
