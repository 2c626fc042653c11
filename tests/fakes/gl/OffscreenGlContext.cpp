/*
 * Makes an OpenGL ES 2 context that tests can draw into without a window, and reads the result
 * back. The constructor picks the display and config, then makeContext creates the context and its
 * framebuffer. loseAndRestore repeats just that second part on the same display, config and
 * surface. A failed step sets error_ and leaves ok_ false, and the destructor still releases what
 * was made. GL calls act on the thread's current context, so this one has to be current when the
 * methods run.
 */
#include "fakes/gl/OffscreenGlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace fakes::gl {

// EGL and GL handles, kept out of the header so that its users need no EGL includes. The "none"
// values of display, context and surface tell the clean-up what there is to release.
struct OffscreenGlContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLConfig config = nullptr;
    GLuint framebuffer = 0;
    GLuint colorTexture = 0;
    GLuint stencil = 0;
};

namespace {

/// Keeps the GL driver's modules mapped until the process ends, so that the leak checker can
/// name them (and the suppressions above apply) instead of seeing unloaded code.
void pinDriverModules() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium") ||
                         std::strstr(name, "libLLVM")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero lets the walk go on to the next module; any other value would end it.
            return 0;
        },
        nullptr);
}

// Returns an initialised display, or EGL_NO_DISPLAY when both ways fail. The flag tells the caller
// whether it must make a pbuffer: true means none is needed.
EGLDisplay openDisplay(bool& surfaceless) {
    // This entry point belongs to an extension, so it is looked up at run time; a null result
    // leads to the default display.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay d =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
            surfaceless = true;
            return d;
        }
    }
    surfaceless = false;
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr))
        return d;
    return EGL_NO_DISPLAY;
}

}  // namespace

OffscreenGlContext::OffscreenGlContext(int width, int height)
    : egl_(std::make_unique<Egl>()), width_(width), height_(height) {
    bool surfaceless = false;
    egl_->display = openDisplay(surfaceless);
    if (egl_->display == EGL_NO_DISPLAY) {
        error_ = "no EGL display";
        return;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    // A surface type of 0 asks for no kind of surface, which suits the surfaceless display; the
    // default display needs a config that allows pbuffers.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES2_BIT,
                                    EGL_SURFACE_TYPE,
                                    surfaceless ? 0 : EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed and still match nothing, so the count is tested too.
    if (!eglChooseConfig(egl_->display, configAttribs, &config, 1, &count) || count == 0) {
        error_ = "no EGL config for OpenGL ES 2";
        return;
    }
    egl_->config = config;
    if (!surfaceless) {
        const EGLint pbufferAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        egl_->surface = eglCreatePbufferSurface(egl_->display, config, pbufferAttribs);
    }
    if (!makeContext())
        return;
    pinDriverModules();
    ok_ = true;
}

// Needs the display, config and any pbuffer to be set already. A failure part-way leaves the
// context in place for dropContext to release.
bool OffscreenGlContext::makeContext() {
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    egl_->context = eglCreateContext(egl_->display, egl_->config, EGL_NO_CONTEXT, contextAttribs);
    if (egl_->context == EGL_NO_CONTEXT) {
        error_ = "no EGL context";
        return false;
    }
    // On the surfaceless display the surface is EGL_NO_SURFACE, so the framebuffer made below is
    // the place to draw.
    if (!eglMakeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context)) {
        error_ = "cannot make the EGL context current";
        return false;
    }
    // A texture attachment: RGBA8 renderbuffers are an extension in ES 2.
    glGenTextures(1, &egl_->colorTexture);
    glBindTexture(GL_TEXTURE_2D, egl_->colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &egl_->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, egl_->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, egl_->colorTexture,
                           0);
    // Masks draw into the stencil.
    glGenRenderbuffers(1, &egl_->stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, egl_->stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              egl_->stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error_ = "offscreen framebuffer incomplete";
        return false;
    }
    // Storage made from null data has undefined contents, so the picture is set to transparent
    // black.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

// Deletes the GL objects while their context is still current, then releases and destroys it.
// Resetting the handle makes a further call do nothing, for example when the destructor runs after
// a restore that could not create a context.
void OffscreenGlContext::dropContext() {
    if (egl_->context == EGL_NO_CONTEXT)
        return;
    glDeleteFramebuffers(1, &egl_->framebuffer);
    glDeleteTextures(1, &egl_->colorTexture);
    glDeleteRenderbuffers(1, &egl_->stencil);
    eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(egl_->display, egl_->context);
    egl_->context = EGL_NO_CONTEXT;
}

bool OffscreenGlContext::loseAndRestore() {
    dropContext();
    ok_ = makeContext();
    return ok_;
}

// The context goes first, then the surface, and last the display that both belong to.
OffscreenGlContext::~OffscreenGlContext() {
    if (egl_->display == EGL_NO_DISPLAY)
        return;
    dropContext();
    if (egl_->surface != EGL_NO_SURFACE)
        eglDestroySurface(egl_->display, egl_->surface);
    eglTerminate(egl_->display);
}

platform::media::PixelBuffer OffscreenGlContext::readPixels() const {
    platform::media::PixelBuffer out(width_, height_);
    std::vector<uint8_t> raw(static_cast<size_t>(width_) * height_ * 4);
    // Drawing code may have bound another framebuffer, so this one is bound again before the read.
    glBindFramebuffer(GL_FRAMEBUFFER, egl_->framebuffer);
    // Alignment 1 keeps rows at exactly width * 4 bytes, whatever was set earlier. An alignment of
    // 8 would pad a 3-pixel row from 12 to 16 bytes and upset the offsets below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run bottom-up.
    size_t row = static_cast<size_t>(width_) * 4;
    // Flips the rows: with height 4, output row 0 takes raw row 3 and output row 3 takes raw row
    // 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.pixels.data() + y * row, raw.data() + (height_ - 1 - y) * row, row);
    return out;
}

}  // namespace fakes::gl
