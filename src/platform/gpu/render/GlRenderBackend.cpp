/*
 * Turns batches of textured or plain quads into OpenGL ES 2 draw calls, on the stage or into a
 * texture. A begin call sets up the view port, projection and cleared buffers; drawQuads then
 * picks a program, brings texture, blending, clip and stencil in line with the batch key, and
 * streams the vertices. The inner Gl object holds what belongs to one context and is replaced as a
 * whole when that context is lost. Textures are uploaded when first drawn and stamped with the
 * context's number, so stale names are noticed. A target frame may run inside or outside a normal
 * frame and has to be ended before another begins.
 */
#include "platform/gpu/render/GlRenderBackend.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gpu/filters/DisplacementMapFilter.h"
#include "platform/gpu/render/Batcher.h"
#include "platform/gpu/render/GlStateCache.h"
#include "platform/gpu/texture/TextureSource.h"
#include "platform/runtime/Log.h"

namespace platform::gpu {

using runtime::Log;

namespace {

// uProjection holds the scale in xy and the offset in zw. With a weight of 2, the clip position is
// doubled and w is 2, so the GL's division by w gives the same point as a weight of 1.
const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute float aWeight;
attribute vec2 aTexCoords;
attribute vec4 aColor;
uniform vec4 uProjection;
varying vec2 vTexCoords;
varying vec4 vColor;
void main() {
    // Scaling by the weight leaves the position alone but lets the GL interpolate
    // perspective-correctly.
    gl_Position = vec4((aPosition * uProjection.xy + uProjection.zw) * aWeight, 0.0, aWeight);
    vTexCoords = aTexCoords;
    vColor = aColor;
})";

const char* kTexturedFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoords;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(uTexture, vTexCoords) * vColor; })";

const char* kColorFragment = R"(
precision mediump float;
varying vec4 vColor;
void main() { gl_FragColor = vColor; })";

// The colour matrix works on unpremultiplied channels; one shader samples a texture, the
// other takes the vertex colour alone.
std::string recolourShader(const std::string& sampler, const std::string& colour) {
    // The caller's expression is pasted in as the starting colour. Zero alpha skips the division,
    // and the result is clamped before it is multiplied by alpha again. With an identity matrix,
    // red 0.25 at alpha 0.5 becomes 0.5 and is written back as 0.25.
    return "precision mediump float;\n" + sampler +
           "uniform mat4 uMatrix;\n"
           "uniform vec4 uOffset;\n"
           "varying vec2 vTexCoords;\n"
           "varying vec4 vColor;\n"
           "void main() {\n"
           "    vec4 c = " +
           colour +
           ";\n"
           "    if (c.a > 0.0) c.rgb /= c.a;\n"
           "    c = clamp(uMatrix * c + uOffset, 0.0, 1.0);\n"
           "    gl_FragColor = vec4(c.rgb * c.a, c.a);\n"
           "}\n";
}

// A mask's texture counts only where it is not transparent.
const char* kMaskFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoords;
varying vec4 vColor;
void main() {
    vec4 c = texture2D(uTexture, vTexCoords) * vColor;
    if (c.a < 0.5) discard;
    gl_FragColor = c;
})";

// The canvas is sampled where the map points: the map's channels, centred on one half, move
// the look-up by up to half the scale either way.
const char* kDisplacedFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform sampler2D uMap;
uniform vec4 uMapTransform;
uniform vec4 uChannelX;
uniform vec4 uChannelY;
uniform vec2 uStrength;
varying vec2 vTexCoords;
varying vec4 vColor;
void main() {
    vec4 m = texture2D(uMap, vTexCoords * uMapTransform.xy + uMapTransform.zw);
    vec2 d = vec2(dot(m, uChannelX) - 0.5, dot(m, uChannelY) - 0.5) * uStrength;
    gl_FragColor = texture2D(uTexture, vTexCoords + d) * vColor;
})";

// A shader that fails to compile is logged and its name still returned, so the failure shows up
// again when the program is linked.
GLuint compile(GLenum kind, const char* text) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        Log::debug(std::string("GlRenderBackend: shader does not compile: ") + info);
    }
    return s;
}

// A linked shader program with its uniform locations. A location stays -1 where the shader has no
// such uniform, and GL silently ignores values sent to -1, so callers need not know which fragment
// shader is inside.
struct Program {
    GLuint id = 0;
    GLint projection = -1;
    GLint matrix = -1;
    GLint offset = -1;
    GLint mapTransform = -1, channelX = -1, channelY = -1, strength = -1;
    // The projection last given to the program (uniforms stay with it).
    std::array<float, 4> projectionSet{};

    // Needs a current context, and leaves the new program in use without telling the state cache.
    // That is harmless only because startFrame, which makes the cache forget, runs after init.
    void make(const char* fragment) {
        GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
        GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
        id = glCreateProgram();
        glAttachShader(id, vs);
        glAttachShader(id, fs);
        // Fixed locations let both programs share one vertex layout.
        glBindAttribLocation(id, 0, "aPosition");
        glBindAttribLocation(id, 1, "aTexCoords");
        glBindAttribLocation(id, 2, "aColor");
        glBindAttribLocation(id, 3, "aWeight");
        // Attribute locations bound above take effect only at linking, so they have to be set
        // before this call.
        glLinkProgram(id);
        // GL keeps an attached shader until its program goes, so deleting here only gives up our
        // own hold on it.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok)
            Log::debug("GlRenderBackend: shader program does not link");
        projection = glGetUniformLocation(id, "uProjection");
        matrix = glGetUniformLocation(id, "uMatrix");
        offset = glGetUniformLocation(id, "uOffset");
        mapTransform = glGetUniformLocation(id, "uMapTransform");
        channelX = glGetUniformLocation(id, "uChannelX");
        channelY = glGetUniformLocation(id, "uChannelY");
        strength = glGetUniformLocation(id, "uStrength");
        // glUniform1i writes to the program in use, so this must come first. The samplers then
        // stay fixed: the drawn texture on unit 0, the displacement map on unit 1.
        glUseProgram(id);
        glUniform1i(glGetUniformLocation(id, "uTexture"), 0);
        glUniform1i(glGetUniformLocation(id, "uMap"), 1);
    }
};

// n & (n - 1) clears the lowest set bit: 64 & 63 is 0, while 96 & 95 leaves 64. Zero and negative
// sizes are ruled out first.
bool isPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

// Everything tied to one GL context. The ready flag starts false, so a fresh object builds its
// programs and index buffer at the next begin call.
struct GlRenderBackend::Gl {
    bool ready = false;
    Program textured;
    Program color;
    Program texturedMatrix;
    Program colorMatrix;
    Program displaced;
    Program mask;
    // Vertex buffers by size, each always given its full size: one of 2^(7 + k) bytes, so
    // that the driver can reuse the storage it orphans.
    static constexpr size_t kSmallestBuffer = 7;
    // Sixteen slots run from 128 bytes to 4 MiB. A zero means that the slot's buffer has not been
    // made yet.
    std::array<GLuint, 16> vertexBuffers{};
    GLuint indexBuffer = 0;
    GlStateCache state;
    // Between beginFrame and endFrame.
    bool inFrame = false;
    // Laid out like uProjection: x scale, y scale, x offset, y offset.
    float projection[4] = {1, 1, 0, 0};
    Rectangle viewPort;
    double stageWidth = 1, stageHeight = 1;
    // Set while drawing into a render target, whose rows run bottom-up.
    const TextureSource* target = nullptr;
    // What beginTargetFrame puts aside for endTargetFrame. There is one slot, so a second target
    // begun before the first has ended would overwrite it.
    struct Saved {
        GLint framebuffer = 0;
        Rectangle viewPort;
        double stageWidth = 1, stageHeight = 1;
        float projection[4] = {1, 1, 0, 0};
    } saved;
    // Lets release calls of textures tell whether this backend and context still exist.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // Counts the contexts this process drew with; names of another one are stale.
    uint64_t context = nextContext();

    static uint64_t nextContext() {
        static uint64_t count = 0;
        return ++count;
    }

    /// The vertex buffer for so many bytes, and its size.
    GLuint vertexBuffer(size_t bytes, size_t& capacity) {
        // Looks for the smallest slot that fits: 300 bytes pass over 128 and 256 and get 512, with
        // k = 2. The search stops at the last slot, so a batch has to stay within 4 MiB.
        size_t k = 0;
        while ((size_t{1} << (kSmallestBuffer + k)) < bytes && k + 1 < vertexBuffers.size())
            ++k;
        capacity = size_t{1} << (kSmallestBuffer + k);
        if (!vertexBuffers[k])
            glGenBuffers(1, &vertexBuffers[k]);
        return vertexBuffers[k];
    }

    // A name alone is not enough: after a context loss a source may still carry the old one, and
    // only the context number tells the two apart.
    bool isUploaded(const TextureSource& source) const {
        return source.glName() && source.glContext() == context;
    }

    /// Binds a source's texture to the active unit, uploading it first when this context
    /// has not got it, or the rows of it that changed since.
    void bind(TextureSource& source) {
        if (!isUploaded(source)) {
            upload(source);
            // The upload took the whole image, so rows marked as changed before it need not be
            // sent again.
            source.rowsUploaded();
            return;
        }
        state.bindTexture(source.glName());
        if (TextureSource::Rows rows = source.changedRows(); rows.count > 0) {
            const auto& px = source.pixels();
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Only the band of changed rows is sent, at full width. With a width of 100 and a
            // first row of 10, the data starts 4000 bytes in, at four bytes a pixel.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, px.width, rows.count, GL_RGBA,
                            GL_UNSIGNED_BYTE,
                            px.pixels.data() + static_cast<size_t>(rows.first) * px.width * 4);
            // The call above changed level 0 alone; the smaller levels would go on showing the old
            // pixels.
            if (hasMipMaps(source))
                glGenerateMipmap(GL_TEXTURE_2D);
            source.rowsUploaded();
        }
    }

    // Runs once for each Gl object, from whichever begin call comes first, and before startFrame.
    void init() {
        textured.make(kTexturedFragment);
        color.make(kColorFragment);
        texturedMatrix.make(recolourShader("uniform sampler2D uTexture;\n",
                                           "texture2D(uTexture, vTexCoords) * vColor")
                                .c_str());
        colorMatrix.make(recolourShader("", "vColor").c_str());
        displaced.make(kDisplacedFragment);
        mask.make(kMaskFragment);
        glGenBuffers(1, &indexBuffer);
        std::vector<uint16_t> indices;
        indices.reserve(Batcher::kDefaultMaxQuads * 6);
        for (size_t q = 0; q < Batcher::kDefaultMaxQuads; ++q) {
            // Each quad has four vertices, with 1 and 2 as the shared diagonal: quad 2 starts at 8
            // and gives 8, 9, 10 and 9, 11, 10. Sixteen-bit indices reach 65536 vertices, so the
            // maximum must not go above 16384 quads.
            auto b = static_cast<uint16_t>(q * 4);
            for (uint16_t i : {0, 1, 2, 1, 3, 2})
                indices.push_back(static_cast<uint16_t>(b + i));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t), indices.data(),
                     GL_STATIC_DRAW);
        ready = true;
    }

    // Makes a new texture from the source's pixels and leaves it bound on the active unit, as bind
    // relies on. A render target also gets a framebuffer and stencil of its own.
    void upload(TextureSource& source) {
        const auto& px = source.pixels();
        GLuint name = 0;
        glGenTextures(1, &name);
        // The name may be one deleted before: nothing known of it holds.
        state.newTexture(name);
        // Rows are packed without gaps. Had other code left an alignment of 8, a row three pixels
        // wide would be read as 16 bytes instead of 12.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A render target starts transparent rather than undefined.
        std::vector<uint8_t> blank;
        if (source.isRenderTarget())
            blank.assign(static_cast<size_t>(source.nativeWidth()) * source.nativeHeight() * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, source.nativeWidth(), source.nativeHeight(), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE,
                     source.isRenderTarget() ? blank.data() : px.pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The levels are built from level 0, so this has to follow glTexImage2D.
        if (hasMipMaps(source))
            glGenerateMipmap(GL_TEXTURE_2D);
        // Complete from the start: a render target must be, to be a framebuffer's attachment.
        applySmoothing(name, source, Smoothing::Bilinear);
        // Both stay zero for an ordinary texture, which the release callback below takes as
        // nothing to delete.
        GLuint framebuffer = 0, stencil = 0;
        if (source.isRenderTarget()) {
            // An upload can happen in the middle of drawing, so the binding is read from GL and
            // put back; otherwise later quads would land in this texture.
            GLint previous = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
            glGenFramebuffers(1, &framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
            // Masks drawn into the target need a stencil of its own.
            glGenRenderbuffers(1, &stencil);
            glBindRenderbuffer(GL_RENDERBUFFER, stencil);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, source.nativeWidth(),
                                  source.nativeHeight());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      stencil);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                Log::debug("GlRenderBackend: a render target's framebuffer is incomplete");
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        }
        // The callback must not keep the flag alive itself. Once this Gl object is gone, lock()
        // gives null and nothing is deleted, since the same numbers could by then name other
        // objects in a new context.
        std::weak_ptr<bool> weak = alive;
        source.setUploaded(name, context, [weak, framebuffer, stencil](uint32_t n) {
            if (!weak.lock())
                return;
            glDeleteTextures(1, &n);
            if (framebuffer)
                glDeleteFramebuffers(1, &framebuffer);
            if (stencil)
                glDeleteRenderbuffers(1, &stencil);
        });
        source.setFramebuffer(framebuffer);
    }

    // ES 2 makes mip-maps only of power-of-two textures.
    static bool hasMipMaps(const TextureSource& s) {
        // Both sides have to qualify: 256 by 128 gets mip-maps, 300 by 256 does not, even when the
        // source asks for them.
        return s.mipMapping() && isPowerOfTwo(s.nativeWidth()) && isPowerOfTwo(s.nativeHeight());
    }

    /// For the texture bound on the active unit.
    void applySmoothing(GLuint name, const TextureSource& s, Smoothing smoothing) {
        // A mip-map filter on a texture without mip-maps would make it incomplete in GL, so the
        // minifying filter then equals the magnifying one. Magnifying reads level 0 alone and has
        // no mip-map variants.
        bool mips = hasMipMaps(s);
        GLint mag = smoothing == Smoothing::None ? GL_NEAREST : GL_LINEAR;
        GLint min = mag;
        if (mips)
            min = smoothing == Smoothing::None       ? GL_NEAREST_MIPMAP_NEAREST
                  : smoothing == Smoothing::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                     : GL_LINEAR_MIPMAP_LINEAR;
        state.textureFilters(name, min, mag);
    }

    // Expects p to be in use and the canvas bound on unit 0. The filter must have a map with a
    // source, as both are used without a check.
    void applyDisplacement(const Program& p, const DisplacementMapFilter& filter,
                           const TextureSource& canvas) {
        const Texture& map = *filter.map();
        auto* mapSource = const_cast<TextureSource*>(map.source().get());
        state.activeTexture(GL_TEXTURE1);
        bind(*mapSource);
        applySmoothing(mapSource->glName(), *mapSource, Smoothing::Bilinear);
        // Later texture calls act on the active unit, so it goes back to the canvas's.
        state.activeTexture(GL_TEXTURE0);

        // Canvas coordinates to the map's: both in points from the canvas's corner.
        double cw = canvas.nativeWidth() / canvas.scale(),
               ch = canvas.nativeHeight() / canvas.scale();
        const Matrix& toSource = map.uvToSource();
        double mw = map.width() > 0 ? map.width() : 1, mh = map.height() > 0 ? map.height() : 1;
        // The shader computes uv * xy + zw. With a canvas 200 points wide, a map 100 wide placed
        // at x = 50 and an identity uvToSource, x gets a scale of 2 and an offset of -0.5: canvas
        // u 0.25, which is 50 points, gives 0, the map's left edge.
        float transform[4] = {
            static_cast<float>(cw / mw * toSource.a), static_cast<float>(ch / mh * toSource.d),
            static_cast<float>(-filter.mapPoint().x / mw * toSource.a + toSource.tx),
            static_cast<float>(-filter.mapPoint().y / mh * toSource.d + toSource.ty)};
        // Builds a vector with a single 1, so that the shader's dot product reads one channel: a
        // channel value of 1 gives (0, 1, 0, 0), which picks green.
        auto selector = [](DisplacementMapFilter::Channel c, float out[4]) {
            for (int i = 0; i < 4; ++i)
                out[i] = i == static_cast<int>(c) ? 1.0f : 0.0f;
        };
        float cx[4], cy[4];
        selector(filter.componentX(), cx);
        selector(filter.componentY(), cy);
        glUniform4fv(p.mapTransform, 1, transform);
        glUniform4fv(p.channelX, 1, cx);
        glUniform4fv(p.channelY, 1, cy);
        // Points become texture coordinates. A scale of 20 on a canvas 200 wide gives 0.1, and a
        // full channel, 0.5 above the centre, moves the look-up by 0.05, or 10 points.
        glUniform2f(p.strength, static_cast<float>(filter.scaleX() / cw),
                    static_cast<float>(filter.scaleY() / ch));
    }

    void applyBlend(BlendMode mode) {
        // Factors for premultiplied pixels.
        switch (mode) {
            // With blending off, transparent pixels of the quad are written too and overwrite what
            // was there.
            case BlendMode::None:
                state.blend(false);
                break;
            case BlendMode::Add:
                state.blend(true, GL_ONE, GL_ONE);
                break;
            // Gives s * d + d * (1 - alpha). An opaque 0.5 over 0.8 gives 0.4, and a fully
            // transparent pixel leaves 0.8 as it was.
            case BlendMode::Multiply:
                state.blend(true, GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
                break;
            // Gives s + d * (1 - s), so 0.5 over 0.5 becomes 0.75 and the sum never passes 1.
            case BlendMode::Screen:
                state.blend(true, GL_ONE, GL_ONE_MINUS_SRC_COLOR);
                break;
            // The source's colour is dropped; its alpha alone scales down both colour and alpha
            // below.
            case BlendMode::Erase:
                state.blend(true, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Below:
                state.blend(true, GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA);
                break;
            // Covers Normal, and also an Auto that arrives unresolved: s + d * (1 - alpha).
            default:
                state.blend(true, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    }

    /// What a frame starts from: the state others may have left is set again once.
    void startFrame() {
        state.forget();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        // drawQuads passes a null index pointer, which GL reads as offset 0 in the buffer bound
        // here.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        // Locations 0 to 3 are the ones fixed in Program::make.
        for (GLuint i = 0; i < 4; ++i)
            glEnableVertexAttribArray(i);
        // All zeros match no projection in use, so each program is sent its projection again at
        // its first draw.
        for (Program* p : {&textured, &color, &texturedMatrix, &colorMatrix, &displaced, &mask})
            p->projectionSet = {};
    }
};

GlRenderBackend::GlRenderBackend() : gl_(std::make_unique<Gl>()) {}

void GlRenderBackend::applyStencil(const BatchKey& key) {
    GlStateCache& state = gl_->state;
    // Level 0 with a plain test means that no mask applies. Colour writes still have to be turned
    // on, as a mask drawn just before may have turned them off.
    if (key.stencilLevel == 0 && key.stencil == BatchKey::Stencil::Test) {
        state.stencil(false);
        state.colorMask(true);
        return;
    }
    // Raise counts pixels of the mask's shape up, say from 0 to 1, and Lower counts them down
    // again; ordinary content leaves the stencil untouched.
    GLenum pass = key.stencil == BatchKey::Stencil::Raise   ? GL_INCR
                  : key.stencil == BatchKey::Stencil::Lower ? GL_DECR
                                                            : GL_KEEP;
    state.stencil(true, key.stencilLevel, pass);
    // A mask's shape goes into the stencil alone and must not show on screen.
    state.colorMask(key.stencil == BatchKey::Stencil::Test);
}

// On a stage 300 points high in a 600 pixel view port at y = 0, a clip from y = 10 to 60 gives
// bottom 480 and top 580. In a target of the same scale it gives 20 and 120.
void GlRenderBackend::applyClip(const std::optional<Rectangle>& clip) {
    if (!clip) {
        gl_->state.scissor(false);
        return;
    }
    // Stage points to view-port pixels; GL counts rows from the bottom.
    double sx = gl_->viewPort.width / gl_->stageWidth, sy = gl_->viewPort.height / gl_->stageHeight;
    // Edges are rounded, not sizes, so two clips that share an edge meet at the same pixel with no
    // gap or overlap.
    auto px = [](double v) { return static_cast<GLint>(std::lround(v)); };
    GLint left = px(gl_->viewPort.x + clip->x * sx);
    GLint right = px(gl_->viewPort.x + clip->right() * sx);
    GLint bottom = px(gl_->viewPort.y + (gl_->stageHeight - clip->bottom()) * sy);
    GLint top = px(gl_->viewPort.y + (gl_->stageHeight - clip->y) * sy);
    // In a target the projection is not flipped, so y grows with the rows and the view port starts
    // at 0.
    if (gl_->target) {
        bottom = px(clip->y * sy);
        top = px(clip->bottom() * sy);
    }
    // GL rejects a negative size. An empty or inverted clip becomes a zero-sized box, which hides
    // the whole batch.
    gl_->state.scissor(true, {left, bottom, std::max(0, right - left), std::max(0, top - bottom)});
}

GlRenderBackend::~GlRenderBackend() = default;

// Asks the current context. No version string, or one that does not open in the ES form, gives
// Baseline; "OpenGL ES 3.2" yields 3 and 2, of which only the major number is used.
GpuProfile GlRenderBackend::richestProfile() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    // An ES context names itself "OpenGL ES <major>.<minor> ...".
    if (!version || std::sscanf(version, "OpenGL ES %d.%d", &major, &minor) != 2)
        return GpuProfile::Baseline;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return richestGpuProfile(major, maxSize);
}

// Replacing the object also ends the old alive flag, which silences earlier release callbacks, and
// takes a new context number, which makes isUploaded false for earlier textures.
void GlRenderBackend::contextLost() {
    // The old names mean nothing in a new context: drop them without deleting. Textures are
    // uploaded again from their pixels as they are drawn.
    gl_ = std::make_unique<Gl>();
}

// False after a context loss as well. A target uploaded again starts blank, so its content then
// has to be drawn anew.
bool GlRenderBackend::holdsDrawing(const TextureSource& target) const {
    return gl_->isUploaded(target);
}

void GlRenderBackend::beginFrame(const Rectangle& viewPort, double stageWidth, double stageHeight,
                                 uint32_t clearColor) {
    if (!gl_->ready)
        gl_->init();
    gl_->startFrame();
    gl_->inFrame = true;
    // glClear obeys the scissor box and the colour and stencil write masks, so all three are
    // opened up before it.
    gl_->state.scissor(false);
    // The colour is read as 0xRRGGBB: 0xff8000 gives 1.0, about 0.5 and 0. The top byte is ignored
    // and alpha is 1.
    glClearColor(((clearColor >> 16) & 0xff) / 255.0f, ((clearColor >> 8) & 0xff) / 255.0f,
                 (clearColor & 0xff) / 255.0f, 1.0f);
    // A mask drawn last into a render target leaves colour writes off.
    gl_->state.colorMask(true);
    glClearStencil(0);
    glStencilMask(0xff);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    moveViewPort(viewPort, stageWidth, stageHeight);
}

// Can also be called on its own during a frame: the new projection reaches each program at its
// next draw, where drawQuads compares it with the last one sent.
void GlRenderBackend::moveViewPort(const Rectangle& viewPort, double stageWidth,
                                   double stageHeight) {
    glViewport(static_cast<GLint>(viewPort.x), static_cast<GLint>(viewPort.y),
               static_cast<GLsizei>(viewPort.width), static_cast<GLsizei>(viewPort.height));
    double w = stageWidth > 0 ? stageWidth : 1, h = stageHeight > 0 ? stageHeight : 1;
    gl_->viewPort = viewPort;
    gl_->stageWidth = w;
    gl_->stageHeight = h;
    // Maps a stage 400 wide by a scale of 0.005, so x = 0 lands at -1 and 400 at 1. The negative y
    // scale puts y = 0 at the top.
    gl_->projection[0] = static_cast<float>(2 / w);
    gl_->projection[1] = static_cast<float>(-2 / h);
    gl_->projection[2] = -1;
    gl_->projection[3] = 1;
}

void GlRenderBackend::drawQuads(const BatchKey& key, std::span<const Vertex> vertices) {
    auto* source = const_cast<TextureSource*>(key.source);
    // Nothing can be drawn from a disposed source or one without pixels. A render target passes
    // without pixels, because its upload supplies blank ones.
    if (source && (source->disposed() || (!source->isRenderTarget() && source->pixels().empty())))
        return;
    // Sampling the texture being drawn into is undefined in GL.
    if (source && source == gl_->target)
        return;
    const ColorMatrix* cm = key.colorMatrix;
    bool drawingMask = key.stencil != BatchKey::Stencil::Test;
    // The order matters: a textured mask needs the discarding shader whatever else is set, and
    // displacement wins over a colour matrix. A mask without a texture uses the plain colour
    // programs.
    Program& p = drawingMask && source        ? gl_->mask
                 : key.displacement && source ? gl_->displaced
                 : source                     ? (cm ? gl_->texturedMatrix : gl_->textured)
                                              : (cm ? gl_->colorMatrix : gl_->color);
    GlStateCache& state = gl_->state;
    // Has to come before any glUniform call below, since those write to the program in use.
    state.useProgram(p.id);
    std::array<float, 4> projection{gl_->projection[0], gl_->projection[1], gl_->projection[2],
                                    gl_->projection[3]};
    if (p.projectionSet != projection) {
        glUniform4fv(p.projection, 1, projection.data());
        p.projectionSet = projection;
    }
    if (cm) {
        // GL takes the matrix by columns; ours is stored by rows of five.
        const ColorMatrix& m = *cm;
        // m[1], green's share in the red result, goes to index 4: second column, first row. Each
        // row's fifth value goes into the offset. ES 2 cannot transpose by itself, hence GL_FALSE.
        const float columns[16] = {m[0], m[5], m[10], m[15], m[1], m[6], m[11], m[16],
                                   m[2], m[7], m[12], m[17], m[3], m[8], m[13], m[18]};
        const float offset[4] = {m[4], m[9], m[14], m[19]};
        glUniformMatrix4fv(p.matrix, 1, GL_FALSE, columns);
        glUniform4fv(p.offset, 1, offset);
    }
    if (source) {
        state.activeTexture(GL_TEXTURE0);
        gl_->bind(*source);
        // Comes after bind, which may just have given the source its GL name.
        gl_->applySmoothing(source->glName(), *source, key.smoothing);
    }
    if (key.displacement && source)
        gl_->applyDisplacement(p, *key.displacement, *source);
    // Explicit factors take the place of the named blend mode.
    if (key.factors)
        state.blend(true, key.factors->source, key.factors->destination);
    else
        gl_->applyBlend(key.blend);
    applyClip(key.clip);
    applyStencil(key);

    // The buffer is orphaned at its full size and filled: no wait for draws that still read
    // the old storage, and no new size for the driver to allocate.
    size_t bytes = vertices.size() * sizeof(Vertex), capacity = 0;
    GLuint buffer = gl_->vertexBuffer(bytes, capacity);
    bool rebound = state.bindArrayBuffer(buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    // GL remembers the buffer with each attribute pointer, and orphaning keeps its name. The
    // pointers thus need setting again only when another buffer gets bound.
    if (rebound) {
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, u)));
        // Four colour bytes from r onwards, normalised so that 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, r)));
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, w)));
    }
    // Left-over vertices are ignored: 10 give two quads and 12 indices. The cap keeps the draw
    // within what the index buffer holds.
    auto quads = std::min(vertices.size() / 4, Batcher::kDefaultMaxQuads);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
}

// Sends all drawing into the target's texture until endTargetFrame. Without clear, an earlier
// drawing is kept and added to.
void GlRenderBackend::beginTargetFrame(TextureSource& target, bool clear) {
    if (!gl_->ready)
        gl_->init();
    // Drawn between frames, it starts from whatever others left.
    if (!gl_->inFrame)
        gl_->startFrame();
    if (!gl_->isUploaded(target))
        gl_->upload(target);
    auto& saved = gl_->saved;
    // Read from GL because the surface drawn to outside a target need not be framebuffer 0 on
    // every platform.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved.framebuffer);
    saved.viewPort = gl_->viewPort;
    saved.stageWidth = gl_->stageWidth;
    saved.stageHeight = gl_->stageHeight;
    std::copy(std::begin(gl_->projection), std::end(gl_->projection), saved.projection);

    gl_->target = &target;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    int w = target.nativeWidth(), h = target.nativeHeight();
    glViewport(0, 0, w, h);
    gl_->viewPort = {0, 0, double(w), double(h)};
    // Stage size is in points: 512 pixels at a scale of 2 make 256. The tiny minimum keeps the
    // divisions below away from zero.
    gl_->stageWidth = std::max(1e-9, w / target.scale());
    gl_->stageHeight = std::max(1e-9, h / target.scale());
    // Row 0 of the texture is its top when sampled, so the top of the drawing goes there.
    gl_->projection[0] = static_cast<float>(2 / gl_->stageWidth);
    // Positive here, unlike in moveViewPort: y = 0 maps to -1, which is row 0.
    gl_->projection[1] = static_cast<float>(2 / gl_->stageHeight);
    gl_->projection[2] = -1;
    gl_->projection[3] = -1;
    // Every mask lowers the stencil back when it is done, but a fresh target starts unknown.
    gl_->state.scissor(false);
    glClearColor(0, 0, 0, 0);
    gl_->state.colorMask(true);
    glClearStencil(0);
    glStencilMask(0xff);
    // The stencil is cleared either way, as counts left in it would upset the mask levels that
    // start from 0.
    glClear(clear ? GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : GL_STENCIL_BUFFER_BIT);
}

// Undoes the last beginTargetFrame and must not be called without one, as it would bring back old
// values.
void GlRenderBackend::endTargetFrame() {
    auto& saved = gl_->saved;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved.framebuffer));
    // From here on the texture may be drawn from; drawQuads refuses it while it is the target.
    gl_->target = nullptr;
    gl_->viewPort = saved.viewPort;
    gl_->stageWidth = saved.stageWidth;
    gl_->stageHeight = saved.stageHeight;
    std::copy(std::begin(saved.projection), std::end(saved.projection), gl_->projection);
    glViewport(static_cast<GLint>(saved.viewPort.x), static_cast<GLint>(saved.viewPort.y),
               static_cast<GLsizei>(saved.viewPort.width),
               static_cast<GLsizei>(saved.viewPort.height));
    // The last clip was in the target's pixels and has no meaning outside it; the next batch sets
    // its own.
    gl_->state.scissor(false);
}

void GlRenderBackend::endFrame() {
    // Left as others expect to find them.
    gl_->state.stencil(false);
    gl_->state.colorMask(true);
    gl_->state.scissor(false);
    // A target frame begun after this sets up the GL state afresh.
    gl_->inFrame = false;
#ifndef NDEBUG
    // GL keeps an error until it is read, so this one may stem from any earlier call, including
    // calls made outside the backend.
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
        Log::debug("GlRenderBackend: GL error " + std::to_string(e));
#endif
}

}  // namespace platform::gpu
