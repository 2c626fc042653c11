#include "platform/runtime/TextInput.h"

#include <algorithm>

#include "platform/runtime/ErrorHook.h"

namespace platform::runtime {

TextInput::TextInput() : listeners_(std::make_shared<Listeners>()) {}

TextInput::~TextInput() = default;

TextInput& TextInput::instance() {
    static TextInput input;
    return input;
}

void TextInput::type(const std::string& text) {
    if (!text.empty())
        send({text, false});
}

void TextInput::backspace() {
    send({{}, true});
}

void TextInput::send(const Typed& typed) {
    // A listener may subscribe or unsubscribe others: call over a snapshot and skip those
    // removed meanwhile.
    auto snapshot = listeners_->entries;
    for (const auto& entry : snapshot) {
        const auto& live = listeners_->entries;
        bool present =
            std::any_of(live.begin(), live.end(), [&](const Entry& l) { return l.id == entry.id; });
        if (present)
            ErrorHook::guard([&] { (*entry.fn)(typed); });
    }
}

LoopHandle TextInput::subscribe(Listener listener) {
    uint64_t id = listeners_->nextId++;
    listeners_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
    std::weak_ptr<Listeners> weak = listeners_;
    return LoopHandle([weak, id] {
        if (auto l = weak.lock())
            std::erase_if(l->entries, [id](const Entry& e) { return e.id == id; });
    });
}

size_t TextInput::listeners() const {
    return listeners_->entries.size();
}

}  // namespace platform::runtime
