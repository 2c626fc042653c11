#include "platform/runtime/Window.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include <GLES2/gl2.h>
#include <SDL.h>

#include "platform/runtime/Log.h"

namespace platform::runtime {

namespace {
Window*& currentWindow() {
    static Window* window = nullptr;
    return window;
}

// The video system stays up for the life of the process, and so does the GL library: closing
// the last window would otherwise unload the GL driver, and Mesa leaves memory behind when
// it is unloaded.
bool startVideo() {
    static bool started = false;
    if (!started)
        started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    return started;
}

// SDL keeps the framebuffer configuration it chose while the library stays loaded, so a
// window that wants another one reloads the library first (with no window open).
bool holdGlLibrary(bool depthAndStencil) {
    static std::optional<bool> held;
    if (held == depthAndStencil)
        return true;
    if (held)
        SDL_GL_UnloadLibrary();
    held.reset();
    if (SDL_GL_LoadLibrary(nullptr) != 0)
        return false;
    held = depthAndStencil;
    return true;
}

void setContextAttributes(const WindowSettings& s) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, s.depthAndStencil ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, s.depthAndStencil ? 8 : 0);
}
}  // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string* error) {
    auto fail = [error](const std::string& why) -> std::unique_ptr<Window> {
        if (error)
            *error = why + ": " + SDL_GetError();
        return nullptr;
    };
    if (currentWindow()) {
        if (error)
            *error = "a window is already open";
        return nullptr;
    }
    // A headless run must never reach for a display, whatever the environment says.
    if (settings.headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (!startVideo())
        return fail("cannot start the video system");

    std::unique_ptr<Window> w(new Window());
    setContextAttributes(settings);
    if (!holdGlLibrary(settings.depthAndStencil))
        return fail("cannot load the GL library");
    w->window_ = SDL_CreateWindow(
        settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
        settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!w->window_)
        return fail("cannot open a window");
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_)
        return fail("cannot create an OpenGL ES 2 context");
    // The run loop paces frames; waiting for the display as well would halve the rate.
    SDL_GL_SetSwapInterval(0);

    w->headless_ = settings.headless;
    w->readSize();
    SDL_AddEventWatch(&Window::watch, w.get());
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::debug(std::string("Window: ") + SDL_GetCurrentVideoDriver() + ", " +
               (renderer ? renderer : "unknown renderer") + ", " + std::to_string(w->width_) + "x" +
               std::to_string(w->height_));
    currentWindow() = w.get();
    return w;
}

Window* Window::current() {
    return currentWindow();
}

void Window::readSize() {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (windowW > 0 && windowH > 0) {
        scaleX_ = static_cast<double>(width_) / windowW;
        scaleY_ = static_cast<double>(height_) / windowH;
    }
}

// Runs as SDL queues each event, on the loop thread (events are pumped there).
int Window::watch(void* self, SDL_Event* event) {
    auto* w = static_cast<Window*>(self);
    if (event->type != SDL_WINDOWEVENT || event->window.event != SDL_WINDOWEVENT_SIZE_CHANGED ||
        event->window.windowID != SDL_GetWindowID(w->window_))
        return 0;
    int oldW = w->width_, oldH = w->height_;
    w->readSize();
    if (w->width_ != oldW || w->height_ != oldH)
        w->sendResize();
    return 0;
}

void Window::resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (!headless_) {
        SDL_SetWindowSize(window_, width, height);
        SDL_PumpEvents();
        return;
    }
    // An offscreen surface keeps the size it was made with: a new window of the new size
    // takes over the GL context, so textures and buffers stay as they are.
    SDL_Window* bigger = SDL_CreateWindow(SDL_GetWindowTitle(window_), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_GetWindowFlags(window_) & ~SDL_WINDOW_SHOWN);
    if (!bigger || SDL_GL_MakeCurrent(bigger, context_) != 0) {
        Log::debug(std::string("Window: cannot resize: ") + SDL_GetError());
        if (bigger)
            SDL_DestroyWindow(bigger);
        SDL_GL_MakeCurrent(window_, context_);
        return;
    }
    SDL_DestroyWindow(window_);
    window_ = bigger;
    int oldW = width_, oldH = height_;
    readSize();
    if (width_ != oldW || height_ != oldH)
        sendResize();
}

void Window::sendResize() {
    value::Value size = value::Value::record();
    size.set("width", width_);
    size.set("height", height_);
    dispatchEventWith(RESIZE, false, std::move(size));
}

bool Window::owns(const SDL_Event& event) const {
    uint32_t id = 0;
    switch (event.type) {
        case SDL_WINDOWEVENT:
            id = event.window.windowID;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            id = event.key.windowID;
            break;
        case SDL_TEXTINPUT:
            id = event.text.windowID;
            break;
        case SDL_MOUSEMOTION:
            id = event.motion.windowID;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            id = event.button.windowID;
            break;
        case SDL_MOUSEWHEEL:
            id = event.wheel.windowID;
            break;
        default:
            return true;
    }
    return id == 0 || id == SDL_GetWindowID(window_);
}

Window::~Window() {
    SDL_DelEventWatch(&Window::watch, this);
    if (currentWindow() == this)
        currentWindow() = nullptr;
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
}

void Window::setHandCursor(bool hand) {
    if (hand == handCursor_)
        return;
    handCursor_ = hand;
    // System cursors are the process's; each is made once and kept.
    static SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    static SDL_Cursor* pointing = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (SDL_Cursor* c = hand ? pointing : arrow)
        SDL_SetCursor(c);
}

void Window::clear(uint32_t rgb) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glClearColor(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Window::present() {
    // An offscreen surface keeps its pixels through the swap, so a headless screenshot between
    // frames reads them then; copying every frame would cost scripted runs most of their time.
    if (retainFrames_ && !headless_) {
        readRaw(lastFrame_);
        lastWidth_ = width_;
        lastHeight_ = height_;
    }
    SDL_GL_SwapWindow(window_);
}

void Window::readRaw(std::vector<uint8_t>& raw) const {
    raw.resize(static_cast<size_t>(std::max(width_, 0)) *
               static_cast<size_t>(std::max(height_, 0)) * 4);
    if (raw.empty())
        return;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

media::PixelBuffer Window::readFrame() const {
    std::vector<uint8_t> raw;
    readRaw(raw);
    return toPicture(raw, width_, height_);
}

media::PixelBuffer Window::toPicture(const std::vector<uint8_t>& raw, int width, int height) {
    media::PixelBuffer frame(width, height);
    size_t row = static_cast<size_t>(width) * 4;
    if (frame.empty() || raw.size() != frame.pixels.size())
        return frame;
    // GL rows run bottom-up. The screen shows the colour opaque whatever alpha blending left
    // in the framebuffer, so the picture is opaque as well.
    for (int y = 0; y < height; ++y) {
        uint8_t* dst = &frame.pixels[static_cast<size_t>(y) * row];
        std::memcpy(dst, &raw[static_cast<size_t>(height - 1 - y) * row], row);
        for (size_t i = 3; i < row; i += 4)
            dst[i] = 255;
    }
    return frame;
}

media::PixelBuffer Window::screenshot() const {
    if (retainFrames_ && !lastFrame_.empty())
        return toPicture(lastFrame_, lastWidth_, lastHeight_);
    return readFrame();
}

}  // namespace platform::runtime
