/*
 * Writes debug lines to one text field held in a function-local static, so all callers share it.
 * The field is made at the first print that finds a GPU runtime; until then lines go to the
 * runtime log and each print tries again. After a reset the next print makes a new field.
 */
#include "game/hidden_objects/utils/LogToScreen.h"

#include <memory>

#include "platform/classic/TextBox.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/runtime/Log.h"

namespace hidden_objects::utils {

namespace {
constexpr double kGlowBlur = 8;
constexpr double kGlowStrength = 20;
constexpr double kFontSize = 14;

struct Console {
    std::shared_ptr<platform::classic::TextBox> field;
};

Console& console() {
    static Console c;
    return c;
}

bool makeConsole(Console& c) {
    auto* display = platform::gpu::GpuRuntime::current();
    if (!display)
        return false;
    auto& nativeStage = display->nativeStage();
    c.field = std::make_shared<platform::classic::TextBox>();
    c.field->setName("LogToScreen");
    platform::classic::text::TextStyle style;
    style.color = 0xFFFFFF;
    style.size = kFontSize;
    c.field->setDefaultStyle(style);
    c.field->setWordWrap(true);
    c.field->setMultiline(true);
    c.field->setSize(nativeStage.stageWidth(), nativeStage.stageHeight());
    platform::classic::GlowEffect glow;
    glow.color = 0x000000;
    glow.alpha = 1;
    glow.blurX = glow.blurY = kGlowBlur;
    glow.strength = kGlowStrength;
    c.field->setEffects({glow});
    // On top of the native stage, which lies above the whole game.
    nativeStage.addChild(c.field);
    return true;
}
}  // namespace

void LogToScreen::print(const std::string& a_str) {
    auto& c = console();
    if (!c.field && !makeConsole(c)) {
        // Lines sent here are not repeated on the screen once the field exists.
        platform::runtime::Log::debug(a_str);
        return;
    }
    c.field->appendText(a_str + "\n");
}

void LogToScreen::reset() {
    auto& c = console();
    // The field leaves its parent before the reference held here is dropped, or the display list
    // could keep showing it.
    if (c.field && c.field->parent())
        c.field->parent()->removeChild(c.field.get());
    c = Console{};
}

}  // namespace hidden_objects::utils
