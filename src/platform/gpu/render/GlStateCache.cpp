/*
 * Setters compare the wanted value with the one last sent and call GL when they differ or when the
 * old value is unknown. forget() turns the context state back to unknown, so the next setter of a
 * kind reaches GL again. Texture bindings are held per unit and go through knownUnit(), while
 * filters are held per texture name and outlive forget(). The memory stays true only while GL
 * calls made elsewhere between two forgets leave the same state alone.
 */
#include "platform/gpu/render/GlStateCache.h"

namespace platform::gpu {

void GlStateCache::forget() {
    programKnown_ = false;
    // No texture unit has the value 0 (GL_TEXTURE0 is a larger constant), so 0 can mean unknown.
    activeUnit_ = 0;
    texturesKnown_ = {};
    // Unknown equals neither On nor Off, so the next call sends its enable or disable whichever is
    // asked.
    blend_ = scissor_ = stencil_ = colorMask_ = Unknown;
    blendFactorsKnown_ = boxKnown_ = false;
    stencilRef_ = -1;
    stencilPass_ = 0;
    arrayBufferKnown_ = false;
}

void GlStateCache::useProgram(GLuint program) {
    if (programKnown_ && program_ == program)
        return;
    glUseProgram(program);
    program_ = program;
    programKnown_ = true;
}

void GlStateCache::activeTexture(GLenum unit) {
    if (activeUnit_ == unit)
        return;
    glActiveTexture(unit);
    activeUnit_ = unit;
}

size_t GlStateCache::knownUnit() {
    // An unknown unit is made known first, so that the cache speaks for the right one.
    if (activeUnit_ == 0)
        activeTexture(GL_TEXTURE0);
    return activeUnit_ == GL_TEXTURE1 ? 1 : 0;
}

void GlStateCache::bindTexture(GLuint name) {
    size_t unit = knownUnit();
    if (texturesKnown_[unit] && textures_[unit] == name)
        return;
    glBindTexture(GL_TEXTURE_2D, name);
    textures_[unit] = name;
    texturesKnown_[unit] = true;
}

void GlStateCache::newTexture(GLuint name) {
    // GL may hand out a deleted name again; filters remembered from its former texture would make
    // textureFilters() skip the new one.
    filters_.erase(name);
    size_t unit = knownUnit();
    // Bound without comparing, since deleting a bound texture unbinds it in GL while the cache
    // still holds its name.
    glBindTexture(GL_TEXTURE_2D, name);
    textures_[unit] = name;
    texturesKnown_[unit] = true;
}

void GlStateCache::textureFilters(GLuint name, GLint min, GLint mag) {
    auto it = filters_.find(name);
    if (it != filters_.end() && it->second.min == min && it->second.mag == mag)
        return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    filters_[name] = {min, mag};
}

void GlStateCache::blend(bool on, GLenum source, GLenum destination) {
    if (blend_ != (on ? On : Off)) {
        on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        blend_ = on ? On : Off;
    }
    // With blending off the factors are left alone, so turning it on again with the same pair
    // costs just the enable.
    if (on && (!blendFactorsKnown_ || blendSource_ != source || blendDestination_ != destination)) {
        glBlendFunc(source, destination);
        blendSource_ = source;
        blendDestination_ = destination;
        blendFactorsKnown_ = true;
    }
}

void GlStateCache::scissor(bool on, std::array<GLint, 4> box) {
    if (scissor_ != (on ? On : Off)) {
        on ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
        scissor_ = on ? On : Off;
    }
    if (on && (!boxKnown_ || box != box_)) {
        glScissor(box[0], box[1], box[2], box[3]);
        box_ = box;
        boxKnown_ = true;
    }
}

void GlStateCache::stencil(bool on, GLint ref, GLenum pass) {
    if (stencil_ != (on ? On : Off)) {
        on ? glEnable(GL_STENCIL_TEST) : glDisable(GL_STENCIL_TEST);
        stencil_ = on ? On : Off;
    }
    if (!on)
        return;
    if (stencilRef_ != ref) {
        glStencilFunc(GL_EQUAL, ref, 0xff);
        stencilRef_ = ref;
    }
    if (stencilPass_ != pass) {
        glStencilOp(GL_KEEP, GL_KEEP, pass);
        stencilPass_ = pass;
    }
}

void GlStateCache::colorMask(bool on) {
    if (colorMask_ == (on ? On : Off))
        return;
    GLboolean b = on ? GL_TRUE : GL_FALSE;
    glColorMask(b, b, b, b);
    colorMask_ = on ? On : Off;
}

bool GlStateCache::bindArrayBuffer(GLuint buffer) {
    if (arrayBufferKnown_ && arrayBuffer_ == buffer)
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    arrayBuffer_ = buffer;
    arrayBufferKnown_ = true;
    // After forget() this is reached even for a buffer that is still bound, so the attribute
    // pointers are set again too.
    return true;
}

}  // namespace platform::gpu
