#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <unordered_map>

namespace platform::gpu {

/// The GL state the renderer last set, so that a draw sets only what differs from the one
/// before. Context state is forgotten at the start of each frame (others may have touched
/// it since); the filters of textures are kept, being the textures' own.
class GlStateCache {
public:
    void forget();

    void useProgram(GLuint program);
    void activeTexture(GLenum unit);
    /// On the active unit.
    void bindTexture(GLuint name);
    /// Binds a texture just made on the active unit, forgetting what was known of its name.
    void newTexture(GLuint name);
    /// The minification and magnification filters of the texture bound on the active unit.
    void textureFilters(GLuint name, GLint min, GLint mag);
    /// Blending off, or on with these factors.
    void blend(bool on, GLenum source = GL_ONE, GLenum destination = GL_ZERO);
    /// The scissor test off, or on with this box.
    void scissor(bool on, std::array<GLint, 4> box = {});
    /// The stencil test off, or on with an equal test against ref and this operation on pass.
    void stencil(bool on, GLint ref = 0, GLenum pass = GL_KEEP);
    void colorMask(bool on);
    /// Returns whether the bound array buffer changed (its attribute pointers must be set).
    bool bindArrayBuffer(GLuint buffer);

private:
    enum Tri : signed char { Unknown = -1, Off = 0, On = 1 };

    /// The index of the active unit (0 or 1), setting it when unknown.
    size_t knownUnit();

    GLuint program_ = 0;
    bool programKnown_ = false;
    GLenum activeUnit_ = 0;
    std::array<GLuint, 2> textures_{};
    std::array<bool, 2> texturesKnown_{};
    Tri blend_ = Unknown;
    GLenum blendSource_ = 0, blendDestination_ = 0;
    bool blendFactorsKnown_ = false;
    Tri scissor_ = Unknown;
    std::array<GLint, 4> box_{};
    bool boxKnown_ = false;
    Tri stencil_ = Unknown;
    GLint stencilRef_ = -1;
    GLenum stencilPass_ = 0;
    Tri colorMask_ = Unknown;
    GLuint arrayBuffer_ = 0;
    bool arrayBufferKnown_ = false;
    struct Filters {
        GLint min, mag;
    };
    std::unordered_map<GLuint, Filters> filters_;
};

}  // namespace platform::gpu
