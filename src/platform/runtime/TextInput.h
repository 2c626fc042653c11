#pragma once

#include <string>

#include "platform/runtime/RunLoop.h"
#include "platform/runtime/Subscribers.h"

namespace platform::runtime {

/// Typing: the window's text input and scenario runs hand it on to the display trees that
/// subscribe (the classic stage types it into its focused input field).
class TextInput {
public:
    /// Text typed (UTF-8), or a backspace when `text` is empty and `backspace` is set.
    struct Typed {
        std::string text;
        bool backspace = false;
    };
    using Listener = Subscribers<Typed>::Listener;

    TextInput();
    ~TextInput();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    /// The process's typing, the one the window feeds.
    static TextInput& instance();

    /// Hands typed text to every listener at once.
    void type(const std::string& text);
    void backspace();

    /// Adds a listener; the handle removes it.
    [[nodiscard]] LoopHandle subscribe(Listener listener);
    size_t listeners() const;

private:
    Subscribers<Typed> listeners_;
};

}  // namespace platform::runtime
