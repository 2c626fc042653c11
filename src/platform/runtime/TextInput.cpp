/*
 * Turns typed text and backspaces into one kind of event and sends it synchronously to the
 * subscribed listeners.
 */
#include "platform/runtime/TextInput.h"

namespace platform::runtime {

TextInput::TextInput() = default;

TextInput::~TextInput() = default;

TextInput& TextInput::instance() {
    static TextInput input;
    return input;
}

void TextInput::type(const std::string& text) {
    // Empty text is not sent, since an event without text is kept for the backspace.
    if (!text.empty())
        listeners_.send({text, false});
}

void TextInput::backspace() {
    listeners_.send({{}, true});
}

LoopHandle TextInput::subscribe(Listener listener) {
    return listeners_.subscribe(std::move(listener));
}

size_t TextInput::listeners() const {
    return listeners_.size();
}

}  // namespace platform::runtime
