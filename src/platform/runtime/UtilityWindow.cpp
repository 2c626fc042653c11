/*
 * Opens a small software-drawn SDL window and feeds its mouse input to its own listeners. Opening
 * must first be allowed for the process. From then on, an SDL event watch picks out the events
 * carrying this window's id and passes them on as pointer events, while present composes each
 * picture over white in shown_ and copies that to the window surface. The watch holds a raw
 * pointer to the object, so it is tied to the object's lifetime.
 */
#include "platform/runtime/UtilityWindow.h"

#include <SDL.h>

#include "platform/runtime/Log.h"

namespace platform::runtime {

namespace {
// Only a program that shows a real window of its own opens utility windows beside it (the
// app shell says so); a test or a headless run has no one to look at them.
bool& allowed() {
    static bool value = false;
    return value;
}
}  // namespace

void UtilityWindow::setAllowed(bool value) {
    allowed() = value;
}

std::unique_ptr<UtilityWindow> UtilityWindow::open(const std::string& title, int width,
                                                   int height) {
    if (!allowed()) {
        Log::debug("UtilityWindow: no " + title + " window in a headless run");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::debug(std::string("UtilityWindow: no video system: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<UtilityWindow> w(new UtilityWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  width, height, SDL_WINDOW_UTILITY);
    if (!w->window_) {
        Log::debug(std::string("UtilityWindow: cannot open ") + title + ": " + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The window system may grant another size than the one asked for, so drawing goes by the size
    // read back.
    SDL_GetWindowSize(w->window_, &w->width_, &w->height_);
    SDL_AddEventWatch(&UtilityWindow::watch, w.get());
    return w;
}

UtilityWindow::~UtilityWindow() {
    // The watch goes first, with the same function and pointer it was added with, so that no event
    // can reach the object while its window is being torn down.
    SDL_DelEventWatch(&UtilityWindow::watch, this);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

uint32_t UtilityWindow::id() const {
    return SDL_GetWindowID(window_);
}

void UtilityWindow::present(const media::PixelBuffer& picture) {
    // Starting from opaque white leaves a white margin around a smaller picture; a larger one is
    // cropped at the right and bottom.
    shown_ = media::PixelBuffer(width_, height_, 0xffffffff);
    for (int y = 0; y < std::min(height_, picture.height); ++y) {
        for (int x = 0; x < std::min(width_, picture.width); ++x) {
            const uint8_t* p = &picture.pixels[(size_t(y) * picture.width + x) * 4];
            uint8_t* o = &shown_.pixels[(size_t(y) * width_ + x) * 4];
            // Premultiplied colour over white is colour + (255 - alpha): half-transparent red
            // (128, 0, 0, 128) becomes (255, 127, 127). The min guards against a colour larger
            // than its alpha, and the alpha of shown_ stays 255 from the fill.
            for (int c = 0; c < 3; ++c)
                o[c] = uint8_t(std::min(255, p[c] + 255 - p[3]));
        }
    }
    // shown_ is complete by now, so it holds the new picture even when there is no surface to draw
    // on.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface)
        return;
    // This surface borrows the pixels of shown_ rather than copying them, and freeing it leaves
    // them alone. The blit converts them to the window's own pixel format.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        shown_.pixels.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_ABGR8888);
    if (source) {
        SDL_BlitSurface(source, nullptr, surface, nullptr);
        SDL_FreeSurface(source);
    }
    SDL_UpdateWindowSurface(window_);
}

LoopHandle UtilityWindow::subscribe(Input::Listener listener) {
    return input_.subscribe(std::move(listener));
}

void UtilityWindow::pointer(PointerEvent event) {
    // Pushing and delivering together makes the listeners run inside the event watch, without
    // waiting for a frame.
    input_.push(event);
    input_.deliver();
}

// Runs as SDL queues each event, on the loop thread; the main window's pump skips these.
int UtilityWindow::watch(void* self, SDL_Event* e) {
    auto* w = static_cast<UtilityWindow*>(self);
    uint32_t mine = w->id();
    using K = PointerEvent::Kind;
    switch (e->type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e->button.windowID == mine && e->button.button == SDL_BUTTON_LEFT) {
                w->mouseDown_ = true;
                w->pointer({K::Down, 0, double(e->button.x), double(e->button.y), 0});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press in this window, so a button pressed elsewhere
            // and let go here sends no Up.
            if (e->button.windowID == mine && e->button.button == SDL_BUTTON_LEFT &&
                w->mouseDown_) {
                w->mouseDown_ = false;
                w->pointer({K::Up, 0, double(e->button.x), double(e->button.y), 0});
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion with the left button held is a drag (Move), otherwise a Hover.
            if (e->motion.windowID == mine)
                w->pointer({w->mouseDown_ ? K::Move : K::Hover, 0, double(e->motion.x),
                            double(e->motion.y), 0});
            break;
        default:
            break;
    }
    // SDL ignores what an event watch returns; the event stays in the queue either way.
    return 0;
}

}  // namespace platform::runtime
