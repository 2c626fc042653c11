// Counts the GL calls of everything linked into the benchmark, and the bytes it hands the GL
// (buffers and texture pixels). The benchmark exports these definitions, so the renderer's
// calls in the platform library land here first; each goes on to the driver's own.

#include "GlCallCounter.h"

#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <cstdlib>

namespace {

uint64_t gCalls = 0;
uint64_t gBytes = 0;

template <class F>
F next(const char* name) {
    auto f = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
    if (!f)
        std::abort();
    return f;
}

}  // namespace

GlCounts glCounts() {
    return {gCalls, gBytes};
}

#define COUNTED(ret, name, params, args)                       \
    ret name params {                                          \
        static const auto real = next<decltype(&name)>(#name); \
        ++gCalls;                                              \
        return real args;                                      \
    }

extern "C" {

COUNTED(void, glActiveTexture, (GLenum texture), (texture))
COUNTED(void, glAttachShader, (GLuint program, GLuint shader), (program, shader))
COUNTED(void, glBindAttribLocation, (GLuint program, GLuint index, const GLchar* name),
        (program, index, name))
COUNTED(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
COUNTED(void, glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))
COUNTED(void, glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))
COUNTED(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
COUNTED(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
COUNTED(GLenum, glCheckFramebufferStatus, (GLenum target), (target))
COUNTED(void, glClear, (GLbitfield mask), (mask))
COUNTED(void, glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha),
        (red, green, blue, alpha))
COUNTED(void, glClearStencil, (GLint s), (s))
COUNTED(void, glColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha),
        (red, green, blue, alpha))
COUNTED(void, glCompileShader, (GLuint shader), (shader))
COUNTED(GLuint, glCreateProgram, (void), ())
COUNTED(GLuint, glCreateShader, (GLenum type), (type))
COUNTED(void, glDeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))
COUNTED(void, glDeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))
COUNTED(void, glDeleteProgram, (GLuint program), (program))
COUNTED(void, glDeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))
COUNTED(void, glDeleteShader, (GLuint shader), (shader))
COUNTED(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))
COUNTED(void, glDisable, (GLenum cap), (cap))
COUNTED(void, glDisableVertexAttribArray, (GLuint index), (index))
COUNTED(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),
        (mode, count, type, indices))
COUNTED(void, glEnable, (GLenum cap), (cap))
COUNTED(void, glEnableVertexAttribArray, (GLuint index), (index))
COUNTED(void, glFinish, (void), ())
COUNTED(void, glFramebufferRenderbuffer,
        (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),
        (target, attachment, renderbuffertarget, renderbuffer))
COUNTED(void, glFramebufferTexture2D,
        (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),
        (target, attachment, textarget, texture, level))
COUNTED(void, glGenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))
COUNTED(void, glGenerateMipmap, (GLenum target), (target))
COUNTED(void, glGenFramebuffers, (GLsizei n, GLuint* framebuffers), (n, framebuffers))
COUNTED(void, glGenRenderbuffers, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))
COUNTED(void, glGenTextures, (GLsizei n, GLuint* textures), (n, textures))
COUNTED(GLenum, glGetError, (void), ())
COUNTED(void, glGetIntegerv, (GLenum pname, GLint* data), (pname, data))
COUNTED(void, glGetProgramiv, (GLuint program, GLenum pname, GLint* params),
        (program, pname, params))
COUNTED(void, glGetShaderiv, (GLuint shader, GLenum pname, GLint* params), (shader, pname, params))
COUNTED(void, glGetShaderInfoLog,
        (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog),
        (shader, bufSize, length, infoLog))
COUNTED(const GLubyte*, glGetString, (GLenum name), (name))
COUNTED(GLint, glGetUniformLocation, (GLuint program, const GLchar* name), (program, name))
COUNTED(GLboolean, glIsEnabled, (GLenum cap), (cap))
COUNTED(void, glLinkProgram, (GLuint program), (program))
COUNTED(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
COUNTED(void, glReadPixels,
        (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),
        (x, y, width, height, format, type, pixels))
COUNTED(void, glRenderbufferStorage,
        (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),
        (target, internalformat, width, height))
COUNTED(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
COUNTED(void, glShaderSource,
        (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),
        (shader, count, string, length))
COUNTED(void, glStencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))
COUNTED(void, glStencilMask, (GLuint mask), (mask))
COUNTED(void, glStencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))
COUNTED(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
COUNTED(void, glUniform1f, (GLint location, GLfloat v0), (location, v0))
COUNTED(void, glUniform1i, (GLint location, GLint v0), (location, v0))
COUNTED(void, glUniform2f, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1))
COUNTED(void, glUniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3),
        (location, v0, v1, v2, v3))
COUNTED(void, glUniform4fv, (GLint location, GLsizei count, const GLfloat* value),
        (location, count, value))
COUNTED(void, glUniformMatrix4fv,
        (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
        (location, count, transpose, value))
COUNTED(void, glUseProgram, (GLuint program), (program))
COUNTED(void, glVertexAttribPointer,
        (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
         const void* pointer),
        (index, size, type, normalized, stride, pointer))
COUNTED(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    static const auto real = next<decltype(&glBufferData)>("glBufferData");
    ++gCalls;
    if (data)
        gBytes += static_cast<uint64_t>(size);
    real(target, size, data, usage);
}

void glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    static const auto real = next<decltype(&glBufferSubData)>("glBufferSubData");
    ++gCalls;
    gBytes += static_cast<uint64_t>(size);
    real(target, offset, size, data);
}

void glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels) {
    static const auto real = next<decltype(&glTexImage2D)>("glTexImage2D");
    ++gCalls;
    if (pixels)
        gBytes += static_cast<uint64_t>(width) * height * 4;
    real(target, level, internalformat, width, height, border, format, type, pixels);
}

void glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                     GLsizei height, GLenum format, GLenum type, const void* pixels) {
    static const auto real = next<decltype(&glTexSubImage2D)>("glTexSubImage2D");
    ++gCalls;
    gBytes += static_cast<uint64_t>(width) * height * 4;
    real(target, level, xoffset, yoffset, width, height, format, type, pixels);
}

}  // extern "C"
