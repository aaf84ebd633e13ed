/*
 * Turns a scene into one OpenGL ES 3.0 picture. Gather sorts the visible objects into lists held
 * by the renderer (ground pieces, one batch per model shape, see-through models, blob shadows,
 * trail triangles), and Render compares them with the last frame's data, uploads them and draws
 * them in that order, with the UI on top. Init must have succeeded first, and a GL context must be
 * current for the calls that touch GL. The lists stay filled until the next Gather, which is what
 * RenderFloor and CountPixels draw on. BeginReadback and PollReadback copy a finished picture back
 * to memory over several frames without waiting.
 */
#include "platform/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "platform/GlShader.h"

namespace vorna {
namespace {

// Fills a streaming vertex buffer, growing it by doubling so that a warm frame never reallocates.
void UploadStream(GLuint vbo, std::size_t& capacity, const void* data, std::size_t bytes) {
    // The buffer stays bound to GL_ARRAY_BUFFER on return. DrawRun counts on that, because its
    // attribute pointers take whichever buffer is bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    if (bytes > capacity) {
        // With a capacity of 1000 bytes, a need of 1100 grows it to 2000, while a need of 5000
        // grows it to 5000 at once.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

// [SECTION] shaders. Lighting and fog are per vertex so the fragment work stays one move
// (software GL pays per pixel). The model program is also built with its colour `flat`, for
// things wholly nearer than the fog: there every vertex of a face has the face's colour, so the
// picture is the same and software GL skips the per-pixel (perspective) interpolation.
// The heads of the two model programs: how the colour is interpolated.
constexpr const char* kModelHeads[] = {"#version 300 es\n#define SHADE smooth\n",
                                       "#version 300 es\n#define SHADE flat\n"};
// Has no #version line of its own: one of kModelHeads goes in front and also defines SHADE. The
// three iRow vectors are the rows of a 3x4 world matrix. The vertex colour's alpha says how much
// of the instance colour to take: 0 keeps the vertex colour, 1 multiplies it fully. Fog from 20 to
// 40 arrives as uFog = (20, 0.05), so a vertex 30 away gets (30 - 20) * 0.05 = 0.5, half fog
// colour.
constexpr const char* kModelVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec4 uLightColor;  // rgb, ambient
uniform vec3 uCamPos;
uniform vec2 uFog;         // start, 1 / (end - start)
uniform vec3 uFogColor;
SHADE out vec3 vColor;
SHADE out float vAlpha;
void main() {
    vAlpha = iColor.a;
    vec4 p = vec4(aPos, 1.0);
    vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vec3 n = normalize(vec3(dot(iRow0.xyz, aNormal), dot(iRow1.xyz, aNormal), dot(iRow2.xyz, aNormal)));
    vec3 base = aColor.rgb * mix(vec3(1.0), iColor.rgb, aColor.a);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 lit = base * (uLightColor.a + (1.0 - uLightColor.a) * diffuse * uLightColor.rgb);
    float fog = clamp((distance(world, uCamPos) - uFog.x) * uFog.y, 0.0, 1.0);
    vColor = mix(lit, uFogColor, fog);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";
// The colour comes in finished, light and fog included. The alpha matters only in the see-through
// pass, as the opaque passes draw with blending off.
constexpr const char* kModelFragment = R"(
precision mediump float;
SHADE in vec3 vColor;
SHADE in float vAlpha;
out vec4 oColor;
void main() { oColor = vec4(vColor, vAlpha); }
)";
// Lays a square of half-width iBlob.w flat in the XZ plane at height iBlob.y. Fog lowers the alpha
// instead of tinting the colour, since a black blob at full strength would stand out dark against
// fogged ground.
constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iBlob;   // x y z radius
layout(location = 2) in float iAlpha;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec2 uFog;
out vec2 vCorner;
out float vAlpha;
void main() {
    vec3 world = vec3(iBlob.x + aCorner.x * iBlob.w, iBlob.y, iBlob.z + aCorner.y * iBlob.w);
    float fog = clamp((distance(world, uCamPos) - uFog.x) * uFog.y, 0.0, 1.0);
    vCorner = aCorner;
    vAlpha = iAlpha * (1.0 - fog);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";
// The darkness falls off as 1 - r²: full at the centre, 0.75 of it at half the radius, none at the
// rim. In the corners of the square r² reaches 2, and the clamp keeps the alpha from going
// negative there.
constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in float vAlpha;
out vec4 oColor;
void main() { oColor = vec4(0.0, 0.0, 0.0, vAlpha * clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0)); }
)";
// AddTrail has already put the vertices in world space with their faded colours, so there is no
// instance data here, and no fog.
constexpr const char* kTrailVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); }
)";
constexpr const char* kTrailFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// The scaled scene stretched over the window: one triangle that covers it, no vertex buffer.
constexpr const char* kBlitVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
// Writes alpha 1 whatever the scene texture holds, so alpha left behind by blended passes does not
// reach the window.
constexpr const char* kBlitFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uScene;
in vec2 vUv;
out vec4 oColor;
void main() { oColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

// [SECTION] math
struct M3 {
    // Indexed as row, then column, unlike the column-major float[16] matrices that go to GL.
    float m[3][3];
};

// Expects a unit quaternion, as nothing here normalises it. Column i of the result is where axis i
// ends up, so the transpose is the inverse; Gather uses that to build the view matrix.
M3 Rotation(Quat q) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
             {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
             {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

// Column-major 4x4 product a*b.
void Mul(const float a[16], const float b[16], float out[16]) {
    // The element in row r, column c sits at index c * 4 + r. `out` must be neither `a` nor `b`,
    // because it is written while both are still being read.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = s;
        }
}

// Clamps first, so colours brighter than 1 do not wrap around in eight bits. 0.5 gives 127.5,
// which rounds to 128.
std::uint8_t Byte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

GlRenderer::GlRenderer() = default;

// Needs the GL context still current. GL ignores the name 0 in these deletes, so a renderer whose
// Init stopped halfway can be destroyed too.
GlRenderer::~GlRenderer() {
    if (readbackFence_) glDeleteSync(static_cast<GLsync>(readbackFence_));
    if (readbackPbo_) glDeleteBuffers(1, &readbackPbo_);
    for (auto& g : gpu_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    unsigned buffers[] = {instanceVbo_, shadowQuadVbo_, shadowVbo_, trailVbo_};
    glDeleteBuffers(4, buffers);
    unsigned vaos[] = {shadowVao_, trailVao_};
    glDeleteVertexArrays(2, vaos);
    for (unsigned p :
         {modelPrograms_[0].program, modelPrograms_[1].program, shadowProgram_, trailProgram_, blitProgram_})
        if (p) glDeleteProgram(p);
    if (blitVao_) glDeleteVertexArrays(1, &blitVao_);
    ReleaseSceneTarget();
}

void GlRenderer::SetRenderScale(float scale) {
    // The finite test comes first because std::clamp hands a NaN straight through. At full size
    // the offscreen target is freed at once; for a smaller scale Render creates it when it next
    // draws.
    renderScale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
    if (renderScale_ >= 1.0f) ReleaseSceneTarget();
}

void GlRenderer::ReleaseSceneTarget() {
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_) glDeleteTextures(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    // Zeroing the names and the size makes a second call do nothing and makes EnsureSceneTarget
    // build a new target the next time it is asked.
    sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
    sceneW_ = sceneH_ = 0;
}

// Keeps one target and rebuilds it when the wanted size changes. Building leaves the new
// framebuffer bound, so the caller has to bind the one it wants afterwards, whatever the result.
bool GlRenderer::EnsureSceneTarget(int w, int h) {
    if (sceneFbo_ && w == sceneW_ && h == sceneH_) return true;
    ReleaseSceneTarget();
    glGenTextures(1, &sceneColor_);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level. GL's default minifying filter expects mipmaps and would
    // treat the texture as incomplete, so the filter has to be set even where linear sampling
    // makes no visible difference.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, linear filtering along the border would blend in pixels from the opposite
    // edge of the scene.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!complete) {
        // Draw at full size from now on rather than show nothing.
        Log::Warning("renderer: no offscreen target for the scaled scene; drawing it at full size");
        ReleaseSceneTarget();
        renderScale_ = 1;
        return false;
    }
    sceneW_ = w;
    sceneH_ = h;
    return true;
}

// Call it once, with a context current: UploadModel appends to gpu_, and model numbers are
// positions in that list. It stops at the first failure with the reason in `error`; the destructor
// releases what was made by then.
bool GlRenderer::Init(const std::filesystem::path& modelDir, std::string& error) {
    for (int flat = 0; flat < 2; ++flat) {
        ModelProgram& m = modelPrograms_[flat];
        // GLSL wants #version ahead of everything else, so the head goes first. Entry 0 is the
        // smooth program that shows fog, entry 1 the flat one; the drawing code picks between them
        // with the fogFree flag.
        m.program = GlShader::Build((std::string(kModelHeads[flat]) + kModelVertex).c_str(),
                                    (std::string(kModelHeads[flat]) + kModelFragment).c_str(), error);
        if (!m.program) return false;
        m.viewProj = glGetUniformLocation(m.program, "uViewProj");
        m.lightDir = glGetUniformLocation(m.program, "uLightDir");
        m.lightColor = glGetUniformLocation(m.program, "uLightColor");
        m.camPos = glGetUniformLocation(m.program, "uCamPos");
        m.fog = glGetUniformLocation(m.program, "uFog");
        m.fogColor = glGetUniformLocation(m.program, "uFogColor");
    }
    shadowProgram_ = GlShader::Build(kShadowVertex, kShadowFragment, error);
    if (!shadowProgram_) return false;
    trailProgram_ = GlShader::Build(kTrailVertex, kTrailFragment, error);
    if (!trailProgram_) return false;
    uShadowViewProj_ = glGetUniformLocation(shadowProgram_, "uViewProj");
    uShadowFog_ = glGetUniformLocation(shadowProgram_, "uFog");
    uShadowCam_ = glGetUniformLocation(shadowProgram_, "uCamPos");
    uTrailViewProj_ = glGetUniformLocation(trailProgram_, "uViewProj");
    blitProgram_ = GlShader::Build(kBlitVertex, kBlitFragment, error);
    if (!blitProgram_) return false;
    glUseProgram(blitProgram_);
    // A sampler uniform keeps its value with the program, so this is set once; Render binds the
    // scene texture to unit 0 to match.
    glUniform1i(glGetUniformLocation(blitProgram_, "uScene"), 0);
    glGenVertexArrays(1, &blitVao_);
    if (!ui_.Init(error)) return false;

    // Full size unless the prefs ask for less. On Mesa's software GL a smaller scene does not pay:
    // stretching it over the window (a filtered texture read per pixel) costs what it saves.
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, and building a std::string from null is undefined, hence the
    // empty name instead.
    glRendererName_ = name ? name : "";
    const int percent = Prefs::GetInt(kRenderScalePref, 100);
    if (percent < 25 || percent > 100)
        Log::Warning(std::string("prefs: ") + kRenderScalePref +
                     " must be a percentage from 25 to 100; drawing at full size");
    // A value out of range means full size, not the nearest limit: 75 gives 0.75, but 10 gives 1.0
    // and not 0.25.
    SetRenderScale(percent >= 25 && percent <= 100 ? float(percent) / 100.0f : 1.0f);

    glGenBuffers(1, &instanceVbo_);
    models_.Load(modelDir);
    // gpu_[m] is model m near, gpu_[count + m] the same model far away.
    for (int i = 0; i < models_.count(); ++i) UploadModel(models_.mesh(i));
    // All the near meshes must go up before the first far one, otherwise the count + m numbering
    // breaks.
    for (int i = 0; i < models_.count(); ++i) UploadModel(models_.farMesh(i));
    for (int i = 0; i < models_.count(); ++i)
        // Ground pieces keep their detail far away: a trap must read as one from afar.
        gpu_[std::size_t(i)].hasFar = models_.farMesh(i).vertices.size() != models_.mesh(i).vertices.size() &&
                                      gpu_[std::size_t(i)].footprint < 2.0f;
    // Four blocks of `count` lists: near and far shapes that fog can reach, then near and far
    // shapes that it cannot. With 10 models gpu_ has 20 entries and batches_ 40; model 3 in its
    // far shape and free of fog lands in list 20 + 10 + 3 = 33.
    batches_.resize(2 * gpu_.size());  // then the same again for things nearer than the fog
    for (auto& b : batches_) b.reserve(64);
    upload_.reserve(1024);
    shadows_.reserve(256);
    trailVerts_.reserve(6 * 64);

    // Blob shadows: one quad, instanced.
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &shadowVao_);
    glGenBuffers(1, &shadowQuadVbo_);
    glGenBuffers(1, &shadowVbo_);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowQuadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Each attribute pointer remembers the buffer bound when it was set. Corners (attribute 0)
    // therefore keep reading the quad, while the two below read shadowVbo_, even after
    // UploadStream gives that buffer new storage.
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowInstance), nullptr);
    // A divisor of 1 moves the attribute on once per instance, so all six corners of a quad share
    // one blob.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(ShadowInstance),
                          reinterpret_cast<void*>(offsetof(ShadowInstance, alpha)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &trailVao_);
    glGenBuffers(1, &trailVbo_);
    glBindVertexArray(trailVao_);
    glBindBuffer(GL_ARRAY_BUFFER, trailVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), nullptr);
    glEnableVertexAttribArray(1);
    // GL_TRUE scales the bytes from 0..255 to 0..1 on the way into the shader.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TrailVertex),
                          reinterpret_cast<void*>(offsetof(TrailVertex, r)));
    glBindVertexArray(0);

    // GL holds an error until it is asked for, so one question here can answer for the setup calls
    // above.
    std::string glError = GlShader::TakeError();
    if (!glError.empty()) {
        error = "setting up the renderer: " + glError;
        return false;
    }
    return true;
}

// Appends one entry to gpu_ and measures the mesh for the decisions Gather takes later. An empty
// mesh still gets its entry, with indexCount 0, so that the numbering holds; Gather skips it.
void GlRenderer::UploadModel(const MeshData& mesh) {
    GpuModel g;
    g.indexCount = int(mesh.indices.size());
    // Measured from the model's origin, not from the middle of its bounds, because the visibility
    // test places the sphere at the instance's origin.
    for (const auto& v : mesh.vertices)
        g.radius = std::max(g.radius, std::sqrt(v.px * v.px + v.py * v.py + v.pz * v.pz));
    g.footprint = std::max(mesh.boundsMax.x - mesh.boundsMin.x, mesh.boundsMax.z - mesh.boundsMin.z);
    g.height = mesh.boundsMax.y - mesh.boundsMin.y;
    // A plain box has six faces with four corners of their own, 24 vertices. Gather accepts only
    // such shapes as ground, so a mesh with another vertex count takes the depth-tested path.
    g.box = mesh.vertices.size() == 24;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(VoxelVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(VoxelVertex),
                          reinterpret_cast<void*>(offsetof(VoxelVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(VoxelVertex),
                          reinterpret_cast<void*>(offsetof(VoxelVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(VoxelVertex),
                          reinterpret_cast<void*>(offsetof(VoxelVertex, r)));
    // The index buffer binding is part of the vertex array's state, so it must be made while g.vao
    // is bound and is not undone before the array is released below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    // Indices are 16 bits wide and DrawRun draws them as GL_UNSIGNED_SHORT, so a mesh can address
    // at most 65536 vertices.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Attributes 3 to 5 are the matrix rows of an Instance and 6 is its colour. Only the
    // per-instance stepping is set here; DrawRun sets their pointers for each run.
    for (int a = 3; a <= 6; ++a) {
        glEnableVertexAttribArray(GLuint(a));
        glVertexAttribDivisor(GLuint(a), 1);
    }
    glBindVertexArray(0);
    gpu_.push_back(g);
}

// Writes a 3x4 matrix that Gather multiplies into the instance's own. The state is kept per
// animator address between frames, and the vertical speed comes from comparing worldPos.y with the
// value of the previous call for that animator.
bool GlRenderer::Pose(const Animator& animator, Vec3 worldPos, float out[3][4]) {
    auto [it, fresh] = poses_.try_emplace(&animator);
    PoseState& s = it->second;
    const int index = animator.GetInteger("animationIndex");
    // A new entry starts from the current height, so its first vertical speed is 0 rather than a
    // jump from some default height.
    if (fresh) s.lastY = worldPos.y;
    // The clock restarts only when the index changes. An index that stays at 2 plays its motion
    // once and then falls through to the last branch below.
    if (index != s.index) {
        s.index = index;
        s.since = now_;
    }
    s.seenFrame = frame_;
    const float dt = Time::deltaTime();
    // A frame without a time step would divide by zero, so it counts as no vertical movement.
    const float vy = dt > 1e-5f ? (worldPos.y - s.lastY) / dt : 0.0f;
    s.lastY = worldPos.y;
    const float t = float(now_ - s.since);

    // Pose in the model's own space: scale, then a turn, then a shift.
    Vec3 scale{1, 1, 1}, shift{};
    Quat turn{};
    if (index >= 1 && index <= 3 && t < 0.3f) {
        // Half a sine wave: 0 at the start, 1 after 0.15 s, 0 again at 0.3 s. The motion thus
        // begins and ends in the rest pose and needs no blending.
        float k = std::sin(3.14159265f * t / 0.3f);
        shift.z = 0.45f * k;
        if (index == 1)
            turn = Quat::Euler(25 * k, 0, 0);
        else if (index == 2)
            turn = Quat::Euler(10 * k, 0, -20 * k);
        else
            scale = {1 + 0.2f * k, 1 - 0.2f * k, 1 + 0.2f * k};
    } else if (index == 4 && t < 0.5f) {
        // 720 degrees a second for half a second is exactly one full turn, so the model ends up
        // facing the way it began. The lift peaks at 0.4 after 0.25 s.
        turn = Quat::Euler(0, 720 * t, 0);
        shift.y = 0.4f * std::sin(3.14159265f * t / 0.5f);
        scale = {1.15f, 1.15f, 1.15f};
    } else {
        // Rising at 4 units a second stretches the model by 0.12, to 1.12 in height and 0.94 in
        // width. Falling at 10 would give -0.3 and is held at -0.15.
        float stretch = std::clamp(vy * 0.03f, -0.15f, 0.2f);
        // Idle breathing between hops; a model that never moved (a menu's hero) stands still, so
        // a screen where nothing happens draws no new frames.
        if (std::fabs(stretch) >= 0.01f || index != 0) s.moved = true;
        // Runs after `moved` is set, as it overwrites the stretch that the test reads. The
        // breathing is 3% either way and takes its phase from the game clock, so it halts when
        // that clock does.
        if (std::fabs(stretch) < 0.01f) stretch = s.moved ? 0.03f * std::sin(float(now_) * 5.0f) : 0.0f;
        scale = {1 - stretch * 0.5f, 1 + stretch, 1 - stretch * 0.5f};
    }
    M3 r = Rotation(turn);
    for (int i = 0; i < 3; ++i) {
        out[i][0] = r.m[i][0] * scale.x;
        out[i][1] = r.m[i][1] * scale.y;
        out[i][2] = r.m[i][2] * scale.z;
    }
    out[0][3] = shift.x;
    out[1][3] = shift.y;
    out[2][3] = shift.z;
    return true;
}

// Keeps a list of past head positions, oldest first, and adds a camera-facing ribbon of triangles
// to trailVerts_. The points are in world space, so the ribbon stays where the object has been.
void GlRenderer::AddTrail(TrailRenderer& trail, Vec3 cameraPos) {
    TrailState& s = trails_[&trail];
    s.seenFrame = frame_;
    const Vec3 head = trail.transform().position();
    const float life = trail.time;
    // The return also protects the width calculation below, which divides by `life`.
    if (life <= 0) {
        s.count = 0;  // a wrap hop clears the trail
        return;
    }
    // Drops expired points in place. `keep` never runs ahead of `i`, so no point is overwritten
    // before it is read, and the age order survives.
    int keep = 0;
    for (int i = 0; i < s.count; ++i)
        if (now_ - s.points[i].t <= life) s.points[keep++] = s.points[i];
    s.count = keep;
    // The limit is a squared length, so a new point needs a move of more than 0.1. An object
    // standing still adds none, and its trail dies out as the points age.
    if (trail.emitting && (s.count == 0 || (head - s.points[s.count - 1].p).SqrLength() > 0.01f)) {
        // With all 48 places taken, the oldest point is dropped by moving the rest down one, which
        // shortens the tail instead of losing the newest position.
        if (s.count == 48) {
            std::move(s.points + 1, s.points + 48, s.points);
            --s.count;
        }
        s.points[s.count++] = {head, now_};
    }
    if (s.count < 1) return;
    auto width = [&](double t) {
        // Age as a share of the lifetime. With a life of 2 s, a point 0.5 s old has a = 0.25: a
        // width running from 0.4 to 0 is then 0.3, and the alpha factor is 0.75.
        float a = std::clamp(float((now_ - t) / life), 0.0f, 1.0f);
        return std::pair{trail.startWidth + (trail.endWidth - trail.startWidth) * a, 1 - a};
    };
    // Points from the oldest to the head; the ribbon faces the camera.
    const int n = s.count + (trail.emitting ? 1 : 0);
    // While the trail emits, the live head position is one extra point at the end, so the ribbon
    // reaches the object although stored points lie 0.1 apart. If the head was stored this very
    // frame, the two coincide and the length test below skips that piece.
    auto pointAt = [&](int i) { return i < s.count ? s.points[i] : TrailPoint{head, now_}; };
    for (int i = 0; i + 1 < n; ++i) {
        TrailPoint a = pointAt(i), b = pointAt(i + 1);
        Vec3 dir = b.p - a.p;
        if (dir.SqrLength() < 1e-6f) continue;
        // The cross product is at right angles to both the segment and the line to the camera, so
        // the ribbon shows its full width to the viewer.
        Vec3 side = Vec3::Cross(dir, cameraPos - a.p).Normalized();
        auto [wa, fa] = width(a.t);
        auto [wb, fb] = width(b.t);
        auto vert = [&](Vec3 p, float fade) {
            return TrailVertex{p.x,
                               p.y,
                               p.z,
                               Byte(trail.color.r),
                               Byte(trail.color.g),
                               Byte(trail.color.b),
                               Byte(trail.color.a * fade)};
        };
        TrailVertex a0 = vert(a.p - side * (wa / 2), fa), a1 = vert(a.p + side * (wa / 2), fa);
        TrailVertex b0 = vert(b.p - side * (wb / 2), fb), b1 = vert(b.p + side * (wb / 2), fb);
        // Two triangles per segment, without indices. Their winding does not matter, because
        // trails are drawn with face culling off.
        for (const TrailVertex& v : {a0, b0, a1, a1, b0, b1}) trailVerts_.push_back(v);
        ++stats_.trailSegments;
    }
}

// Rebuilds the frame's lists on the CPU and makes no GL calls. Render must set frame_, now_ and
// aspect_ beforehand: poses and trails are stamped with the first two, and the projection needs
// the third.
void GlRenderer::Gather(Scene& scene) {
    for (auto& b : batches_) b.clear();
    seeThrough_.clear();
    ground_.clear();
    shadows_.clear();
    trailVerts_.clear();
    trailList_.clear();

    // The view: the first active camera, else a default one above the start of the board.
    const Camera* camera = nullptr;
    const Light* light = nullptr;
    for (const auto& o : scene.Objects()) {
        if (!o || !o->activeInHierarchy() || o->IsDestroyed()) continue;
        if (!camera)
            if (auto* c = o->GetComponent<Camera>(); c && c->enabled()) camera = c;
        if (!light)
            if (auto* l = o->GetComponent<Light>(); l && l->enabled()) light = l;
        if (camera && light) break;
    }
    Vec3 camPos{0, 11, -9};
    Quat camRot = Quat::Euler(45, 0, 0);
    float fov = 60, nearClip = 0.3f, farClip = 200;
    if (camera) {
        camPos = camera->transform().position();
        camRot = camera->transform().rotation();
        fov = camera->fieldOfView;
        nearClip = camera->nearClip;
        farClip = camera->farClip;
        background_ = camera->background;
        fogStart_ = camera->fogStart;
        fogEnd_ = camera->fogEnd;
    } else {
        background_ = Camera().background;
    }
    if (light) {
        // This is the direction in which the light travels; the shader negates it to compare it
        // with surface normals.
        lightDir_ = light->transform().forward().Normalized();
        lightColor_ = Color(light->color.r * light->intensity, light->color.g * light->intensity,
                            light->color.b * light->intensity);
        ambient_ = std::clamp(light->ambient, 0.0f, 1.0f);
    } else {
        lightDir_ = Vec3(0.3f, -0.8f, 0.5f).Normalized();
        lightColor_ = Color(1, 0.97f, 0.9f);
        ambient_ = 0.45f;
    }
    cameraPos_ = camPos;
    // View: into the camera's frame (x right, y up, z forward), then GL's eye space looks down -z.
    M3 r = Rotation(camRot);
    float view[16] = {};
    for (int i = 0; i < 3; ++i) {
        // A point 5 units in front of the camera must come out at eye-space z = -5, so the third
        // row changes sign, its translation included.
        float sign = i == 2 ? -1.0f : 1.0f;
        // Row i of the inverse rotation is column i of r.
        view[0 * 4 + i] = sign * r.m[0][i];
        view[1 * 4 + i] = sign * r.m[1][i];
        view[2 * 4 + i] = sign * r.m[2][i];
        // The translation is the camera position taken through the inverse rotation and negated,
        // so the camera itself lands on the origin.
        view[3 * 4 + i] = -sign * (r.m[0][i] * camPos.x + r.m[1][i] * camPos.y + r.m[2][i] * camPos.z);
    }
    view[15] = 1;
    const float aspectValue = aspect_ > 0 ? aspect_ : 9.0f / 16.0f;
    // fov is the full vertical angle in degrees, and dividing by 360 instead of 180 halves it on
    // the way to radians. For 60 degrees this is 1 / tan(30°), about 1.73.
    const float f = 1.0f / std::tan(fov * 3.14159265f / 360.0f);
    float proj[16] = {};
    proj[0] = f / aspectValue;
    proj[5] = f;
    // Together with proj[14] this maps the near clip distance to depth -1 and the far one to +1,
    // the range GL clips to.
    proj[10] = (farClip + nearClip) / (nearClip - farClip);
    proj[11] = -1;
    proj[14] = 2 * farClip * nearClip / (nearClip - farClip);
    Mul(proj, view, viewProj_);
    for (int p = 0; p < 6; ++p) {
        int axis = p / 2;
        float sign = p % 2 ? -1.0f : 1.0f;
        float len = 0;
        for (int c = 0; c < 4; ++c) {
            // Each clip plane is the matrix's last row plus or minus one of the others: left,
            // right, bottom, top, near, far. A positive result means the inner side.
            planes_[p][c] = viewProj_[c * 4 + 3] + sign * viewProj_[c * 4 + axis];
            if (c < 3) len += planes_[p][c] * planes_[p][c];
        }
        // With the normals at unit length, the plane test gives a distance in world units that can
        // be compared with a model's radius.
        len = std::sqrt(len);
        for (int c = 0; c < 4; ++c) planes_[p][c] /= len > 0 ? len : 1;
    }

    for (const auto& o : scene.Objects()) {
        if (!o || !o->activeInHierarchy() || o->IsDestroyed()) continue;
        const MeshRenderer* mr = nullptr;
        TrailRenderer* trail = nullptr;
        for (const auto& c : o->components()) {
            if (!mr)
                if (auto* m = dynamic_cast<const MeshRenderer*>(c.get()); m && m->enabled()) mr = m;
            if (!trail)
                if (auto* t = dynamic_cast<TrailRenderer*>(c.get()); t && t->enabled()) trail = t;
        }
        // Noted before the mesh tests below, so an object without a visible mesh still gets its
        // trail.
        if (trail) trailList_.push_back(trail);
        if (!mr) continue;
        const int model = models_.Find(mr->model);
        if (gpu_[std::size_t(model)].indexCount == 0) continue;  // "none"
        const Transform& t = o->transform;
        const Vec3 pos = t.position();
        const Vec3 scale = t.lossyScale();
        const M3 rot = Rotation(t.rotation());
        Instance inst;
        for (int i = 0; i < 3; ++i) {
            inst.row[i][0] = rot.m[i][0] * scale.x;
            inst.row[i][1] = rot.m[i][1] * scale.y;
            inst.row[i][2] = rot.m[i][2] * scale.z;
        }
        const Vec3 off = mr->offset;
        // The offset is in the model's own space and passes through rotation and scale. At a scale
        // of 2 and no turn, an offset of 1 upwards raises the model by 2.
        inst.row[0][3] = pos.x + inst.row[0][0] * off.x + inst.row[0][1] * off.y + inst.row[0][2] * off.z;
        inst.row[1][3] = pos.y + inst.row[1][0] * off.x + inst.row[1][1] * off.y + inst.row[1][2] * off.z;
        inst.row[2][3] = pos.z + inst.row[2][0] * off.x + inst.row[2][1] * off.y + inst.row[2][2] * off.z;

        const GpuModel& g = gpu_[std::size_t(model)];
        const float maxScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        // The extra 0.5 is slack: the pose is applied after this test and can shift the model by
        // up to 0.45 of its own units.
        const float radius = g.radius * maxScale + 0.5f;
        bool visible = true;
        // A model is dropped when its whole sphere lies outside one plane. With a radius of 1.5, a
        // centre 1 unit outside is kept and one 2 units outside is not.
        for (const auto& pl : planes_)
            if (pl[0] * inst.row[0][3] + pl[1] * inst.row[1][3] + pl[2] * inst.row[2][3] + pl[3] < -radius) {
                visible = false;
                break;
            }
        // Past the end of the fog a model has the fog's colour, which is also the background
        // colour, so it would not show. The extra 1 is a margin.
        if (visible &&
            (Vec3(inst.row[0][3], inst.row[1][3], inst.row[2][3]) - camPos).Length() - radius > fogEnd_ + 1)
            visible = false;
        if (!visible) {
            ++stats_.culled;
            continue;
        }

        // An animated model takes its pose in its own space.
        const Animator* animator = o->GetComponent<Animator>();
        // Looks one level up only, so a mesh directly below the animated object moves with it, and
        // a mesh deeper down does not.
        if (!animator && o->parent()) animator = o->parent()->GetComponent<Animator>();
        if (animator) {
            float pose[3][4];
            Pose(*animator, pos, pose);
            Instance posed = inst;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 4; ++j) {
                    // Both matrices lack the last row 0 0 0 1. It adds to the fourth column alone,
                    // which is why just that column starts from the instance's own position.
                    float s = j == 3 ? inst.row[i][3] : 0.0f;
                    for (int k = 0; k < 3; ++k) s += inst.row[i][k] * pose[k][j];
                    posed.row[i][j] = s;
                }
            inst = posed;
        }
        // White leaves the vertex colours as they are, since the shader multiplies by it.
        const Color c = mr->material ? mr->material->color : Color::White();
        inst.color[0] = c.r;
        inst.color[1] = c.g;
        inst.color[2] = c.b;
        inst.color[3] = c.a;
        const float footprint = g.footprint * std::max(std::fabs(scale.x), std::fabs(scale.z));
        // True when even the farthest point of the sphere is nearer than the fog: with fog from
        // 20, a distance of 17 and a radius of 2 make 19. The fog factor is then 0 at each vertex,
        // which the flat program requires.
        const bool fogFree =
            (Vec3(inst.row[0][3], inst.row[1][3], inst.row[2][3]) - camPos).Length() + radius < fogStart_;
        if (g.box && footprint >= 2.0f && !animator) {
            // The ground (tiles, strips): painted first, lowest first, without a depth test, so
            // software GL can drop what earlier draws put in a screen tile it covers.
            ground_.push_back({inst.row[1][3] + 0.5f * g.height * std::fabs(scale.y),
                               std::fabs(inst.row[0][3]), inst.row[2][3], model, fogFree, inst});
            continue;
        }
        if (c.a < 0.999f) {
            // These stay in scene order and are later drawn one by one, because blended results
            // depend on the order.
            seeThrough_.push_back({model, inst});
            continue;
        }
        // The hero keeps its detail at any distance: its cape, hood and hat tell which way it faces.
        const bool far = g.hasFar && !o->CompareTag("Body") &&
                         (Vec3(inst.row[0][3], inst.row[1][3], inst.row[2][3]) - camPos).SqrLength() >
                             farDistance * farDistance;
        const std::size_t shape = std::size_t(far ? models_.count() + model : model);
        batches_[fogFree ? gpu_.size() + shape : shape].push_back(inst);

        // Hopping (animated) things throw their shadow on the board; the others on their own feet.
        const float ground = animator ? shadowGroundY : pos.y + 0.02f;
        // For a thing without an animator this is -0.02, which passes the test below and is raised
        // to 0 there, so its shadow has full size and strength.
        const float height = pos.y - ground;
        // Ground pieces (tiles and traps, as wide as a lane) and flat things cast none.
        const bool nearCamera = (pos - camPos).SqrLength() < shadowDistance * shadowDistance;
        if (mr->castShadow && nearCamera && footprint < 2.0f && g.height * std::fabs(scale.y) > 0.25f &&
            height > -0.3f && height < 10) {
            const float h = std::max(0.0f, height);
            // The shadow shrinks and pales with height. At height 2 a footprint of 1 gives a
            // radius of 0.5 / 1.24, about 0.4, and an alpha of 0.4 / 1.5, about 0.27.
            const float rad = 0.5f * footprint / (1 + 0.12f * h);
            shadows_.push_back({pos.x, ground, pos.z, std::max(rad, 0.2f), 0.4f / (1 + 0.25f * h)});
        }
    }
    for (TrailRenderer* trail : trailList_) AddTrail(*trail, camPos);
}

// Draws `count` instances starting at number `first` of the instance buffer, which must be the
// bound GL_ARRAY_BUFFER, with the right program in use. GLES 3.0 has no draw call with a base
// instance, so the four pointers are moved instead: an Instance is 64 bytes, so for first = 10 the
// second row starts at 640 + 16 = 656.
void GlRenderer::DrawRun(int model, std::size_t first, std::size_t count) {
    const GpuModel& g = gpu_[std::size_t(model)];
    glBindVertexArray(g.vao);
    for (int row = 0; row < 4; ++row)
        glVertexAttribPointer(
            GLuint(3 + row), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<void*>(first * sizeof(Instance) + std::size_t(row) * 4 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_SHORT, nullptr, GLsizei(count));
    ++stats_.drawCalls;
    stats_.instances += int(count);
    stats_.triangles += g.indexCount / 3 * int(count);
}

void GlRenderer::Prune() {
    // Forget the poses and trails of objects not drawn for a while (destroyed or pooled away).
    if (frame_ % 600 != 0) return;
    // The keys are addresses of objects that may be gone, so only the stored frame number is read.
    // As this runs once in 600 frames, an entry goes 601 to 1200 frames after it was last seen.
    for (auto it = poses_.begin(); it != poses_.end();)
        it = frame_ - it->second.seenFrame > 600 ? poses_.erase(it) : std::next(it);
    for (auto it = trails_.begin(); it != trails_.end();)
        it = frame_ - it->second.seenFrame > 600 ? trails_.erase(it) : std::next(it);
}

// Uses the matrix and size of the last Render. Pixels count from the top-left, hence the flipped
// y: a clip x of 0.5 on a width of 800 gives 0.75 * 800 = 600. Only a point level with the camera,
// where q is about 0, is answered with (-1, -1).
Vec2 GlRenderer::WorldToPixel(Vec3 w) const {
    const float* m = viewProj_;
    float x = m[0] * w.x + m[4] * w.y + m[8] * w.z + m[12];
    float y = m[1] * w.x + m[5] * w.y + m[9] * w.z + m[13];
    float q = m[3] * w.x + m[7] * w.y + m[11] * w.z + m[15];
    if (std::fabs(q) < 1e-6f) return {-1, -1};
    return {(x / q * 0.5f + 0.5f) * float(drawW_), (0.5f - y / q * 0.5f) * float(drawH_)};
}

void GlRenderer::Clear(int drawW, int drawH, Color color) {
    glViewport(0, 0, drawW, drawH);
    // glClear respects the depth mask, and several passes switch it off; without this line the
    // depth buffer would keep its old contents.
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Writes what the picture depends on into a byte string and compares it with the previous one. It
// must run after upload_ is filled and the UI is laid out. Anything new that alters the picture
// has to be added here, or a change in it alone would not be redrawn.
bool GlRenderer::SameAsLastFrame(int drawW, int drawH) {
    std::vector<std::uint8_t>& sig = signature_;
    sig.clear();
    const auto put = [&sig](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        sig.insert(sig.end(), b, b + n);
    };
    const int view[3] = {drawW, drawH, int(layers)};
    put(view, sizeof view);
    put(&renderScale_, sizeof renderScale_);
    put(viewProj_, sizeof viewProj_);
    const float light[15] = {lightDir_.x,   lightDir_.y,   lightDir_.z,   lightColor_.r, lightColor_.g,
                             lightColor_.b, ambient_,      cameraPos_.x,  cameraPos_.y,  cameraPos_.z,
                             background_.r, background_.g, background_.b, fogStart_,     fogEnd_};
    put(light, sizeof light);
    // A struct with padding would bring in bytes of no fixed value, and two equal frames could
    // then compare as different.
    static_assert(sizeof(Instance) == 16 * sizeof(float) && sizeof(ShadowInstance) == 5 * sizeof(float) &&
                      sizeof(TrailVertex) == 16,
                  "the frame's data is compared as bytes");
    put(upload_.data(), upload_.size() * sizeof(Instance));
    for (const GroundItem& g : ground_) {
        // upload_ holds bare instances without their models. These keys and the batch sizes below
        // tell apart two frames whose instances match but belong to different models.
        const int key[2] = {g.model, int(g.fogFree)};
        put(key, sizeof key);
    }
    for (const auto& b : batches_) {
        const std::uint32_t n = std::uint32_t(b.size());
        put(&n, sizeof n);
    }
    for (const auto& t : seeThrough_) {
        put(&t.first, sizeof t.first);
        put(&t.second, sizeof t.second);
    }
    put(shadows_.data(), shadows_.size() * sizeof(ShadowInstance));
    put(trailVerts_.data(), trailVerts_.size() * sizeof(TrailVertex));
    if (layers & kUi) ui_.AppendSignature(sig);
    // The sizes are compared first because memcmp would otherwise read past the end of the shorter
    // string.
    const bool same = sig.size() == lastSignature_.size() &&
                      std::memcmp(sig.data(), lastSignature_.data(), sig.size()) == 0;
    // Done whatever the result, so the next call compares with this frame. Render therefore calls
    // this before it looks at onlyIfChanged. Swapping also lets both vectors keep their memory.
    std::swap(signature_, lastSignature_);
    return same;
}

// Fills both programs and leaves the second, flat one bound; the drawing loops rely on that when
// they begin with flat = true.
void GlRenderer::SetModelUniforms() {
    for (const ModelProgram& m : modelPrograms_) {
        glUseProgram(m.program);
        glUniformMatrix4fv(m.viewProj, 1, GL_FALSE, viewProj_);
        glUniform3f(m.lightDir, lightDir_.x, lightDir_.y, lightDir_.z);
        glUniform4f(m.lightColor, lightColor_.r, lightColor_.g, lightColor_.b, ambient_);
        glUniform3f(m.camPos, cameraPos_.x, cameraPos_.y, cameraPos_.z);
        // The lower limit of 0.01 keeps the division finite when the fog starts and ends at the
        // same distance.
        glUniform2f(m.fog, fogStart_, 1.0f / std::max(0.01f, fogEnd_ - fogStart_));
        glUniform3f(m.fogColor, background_.r, background_.g, background_.b);
    }
}

// Works out on the CPU how many screenfuls of pixels the frame draws and blends, by feeding
// pixels_ the triangles of the enabled layers. Render calls it only when countPixels is set, as it
// walks each triangle of each instance.
void GlRenderer::CountPixels(float logicalW, float logicalH) {
    pixels_.Begin(viewProj_);
    const auto mesh = [this](int gpuIndex) -> const MeshData& {
        const int n = models_.count();
        // Undoes the gpu_ numbering: with 10 models, index 13 is the far mesh of model 3.
        return gpuIndex < n ? models_.mesh(gpuIndex) : models_.farMesh(gpuIndex - n);
    };
    const auto instance = [this](const MeshData& m, const Instance& inst, bool blended) {
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            float corner[3][3];
            for (int k = 0; k < 3; ++k) {
                const VoxelVertex& v = m.vertices[m.indices[i + std::size_t(k)]];
                for (int r = 0; r < 3; ++r)
                    corner[k][r] = inst.row[r][0] * v.px + inst.row[r][1] * v.py + inst.row[r][2] * v.pz +
                                   inst.row[r][3];
            }
            pixels_.Triangle(corner[0], corner[1], corner[2], true, blended);
        }
    };
    if (layers & kGround)
        for (const GroundItem& g : ground_) instance(mesh(g.model), g.inst, false);
    if (layers & kModels)
        for (std::size_t b = 0; b < batches_.size(); ++b)
            for (const Instance& inst : batches_[b]) instance(mesh(int(b % gpu_.size())), inst, false);
    if (layers & kSeeThrough)
        for (const auto& t : seeThrough_) instance(mesh(t.first), t.second, true);
    if (layers & kShadows)
        for (const ShadowInstance& sh : shadows_) {
            const float a[3] = {sh.x - sh.radius, sh.y, sh.z - sh.radius},
                        b[3] = {sh.x + sh.radius, sh.y, sh.z - sh.radius};
            const float c[3] = {sh.x + sh.radius, sh.y, sh.z + sh.radius},
                        d[3] = {sh.x - sh.radius, sh.y, sh.z + sh.radius};
            pixels_.Triangle(a, b, c, false, true);
            pixels_.Triangle(a, c, d, false, true);
        }
    if (layers & kTrails)
        for (std::size_t i = 0; i + 2 < trailVerts_.size(); i += 3) {
            const TrailVertex* v = &trailVerts_[i];
            const float a[3] = {v[0].x, v[0].y, v[0].z}, b[3] = {v[1].x, v[1].y, v[1].z},
                        c[3] = {v[2].x, v[2].y, v[2].z};
            pixels_.Triangle(a, b, c, false, true);
        }
    // The scale applies to both sides of the picture, so 0.5 leaves a quarter of the pixels. The
    // stretch over the window then adds one full screen.
    const float scale = renderScale_ < 1.0f ? renderScale_ * renderScale_ : 1.0f;
    stats_.screensDrawn = pixels_.drawn() * scale + (renderScale_ < 1.0f ? 1.0f : 0.0f);
    stats_.screensBlended = pixels_.blended() * scale;
    if (layers & kUi) {
        float opaque = 0, blended = 0;
        ui_.CoveredScreens(logicalW, logicalH, opaque, blended);
        stats_.screensDrawn += opaque + blended;
        stats_.screensBlended += blended;
    }
}

// Blob shadows and trails blend over the ground without writing depth; they leave blending on,
// depth writes and culling off.
void GlRenderer::DrawShadowsAndTrails() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (!shadows_.empty() && (layers & kShadows)) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls the blobs slightly towards the viewer in depth, so that a surface at the same
        // height which has written depth does not swallow them in patches.
        glPolygonOffset(-1, -1);
        glBindVertexArray(shadowVao_);
        // shadowVao_ already points at this buffer, so the upload is enough; no pointers have to
        // be set again as DrawRun does.
        UploadStream(shadowVbo_, shadowCapacity_, shadows_.data(), shadows_.size() * sizeof(ShadowInstance));
        glUseProgram(shadowProgram_);
        glUniformMatrix4fv(uShadowViewProj_, 1, GL_FALSE, viewProj_);
        glUniform3f(uShadowCam_, cameraPos_.x, cameraPos_.y, cameraPos_.z);
        glUniform2f(uShadowFog_, fogStart_, 1.0f / std::max(0.01f, fogEnd_ - fogStart_));
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(shadows_.size()));
        glDisable(GL_POLYGON_OFFSET_FILL);
        ++stats_.drawCalls;
        stats_.shadows = int(shadows_.size());
    }
    if (!trailVerts_.empty() && (layers & kTrails)) {
        glBindVertexArray(trailVao_);
        UploadStream(trailVbo_, trailCapacity_, trailVerts_.data(), trailVerts_.size() * sizeof(TrailVertex));
        glUseProgram(trailProgram_);
        glUniformMatrix4fv(uTrailViewProj_, 1, GL_FALSE, viewProj_);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(trailVerts_.size()));
        ++stats_.drawCalls;
    }
}

// Returns true when it drew a new picture, and false when onlyIfChanged is set and nothing differs
// from the last one. drawW and drawH are real pixels, logicalW and logicalH the units in which the
// UI is laid out.
bool GlRenderer::Render(Scene& scene, int drawW, int drawH, float logicalW, float logicalH,
                        bool onlyIfChanged) {
    // Kept so that an undrawn frame can report the figures of the picture still on screen.
    const RenderStats last = stats_;
    stats_ = {};
    ++frame_;
    now_ = Time::time();
    aspect_ = drawH > 0 ? float(drawW) / float(drawH) : 0;
    drawW_ = drawW;
    drawH_ = drawH;
    Gather(scene);
    Prune();
    // Opaque models: the ground first, then one instanced draw per model kind; every instance
    // of the frame goes up in one buffer.
    std::sort(ground_.begin(), ground_.end(), [](const GroundItem& a, const GroundItem& b) {
        // Far before near among pieces of one lane: a tile's top hides the front of the one behind it.
        if (a.top != b.top) return a.top < b.top;
        // At equal height the pieces farthest from the middle lane come first, and within a lane
        // the far ones before the near. The order follows what covers what and not the model, so
        // only neighbours of one kind share a draw below.
        return a.outward != b.outward ? a.outward > b.outward : a.z > b.z;
    });
    // The order here, ground first and then the batches in turn, must match the drawing loops
    // below, which find their instances by counting up `first`.
    upload_.clear();
    for (const auto& g : ground_) upload_.push_back(g.inst);
    for (const auto& b : batches_) upload_.insert(upload_.end(), b.begin(), b.end());
    if (layers & kUi) ui_.Layout(scene, logicalW, logicalH, drawW);
    // A picture that would come out as the one on screen is not drawn again: an idle menu rests.
    if (SameAsLastFrame(drawW, drawH) && onlyIfChanged) {
        stats_ = last;
        stats_.unchanged = true;
        return false;
    }
    if (countPixels) CountPixels(logicalW, logicalH);
    // The 3D goes into the offscreen target when it is drawn scaled down.
    GLint windowFbo = 0;
    // Asked before EnsureSceneTarget, which may bind a framebuffer of its own. The window's
    // picture need not be framebuffer 0.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &windowFbo);
    const int sceneW = std::max(1, int(std::lround(float(drawW) * renderScale_)));
    const int sceneH = std::max(1, int(std::lround(float(drawH) * renderScale_)));
    const bool scaled =
        renderScale_ < 1.0f && (sceneW < drawW || sceneH < drawH) && EnsureSceneTarget(sceneW, sceneH);
    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? sceneFbo_ : GLuint(windowFbo));
    Clear(scaled ? sceneW : drawW, scaled ? sceneH : drawH, background_);

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view mirrors Z, so outward faces wind clockwise on screen
    glDisable(GL_BLEND);
    if (!upload_.empty()) {
        UploadStream(instanceVbo_, instanceCapacity_, upload_.data(), upload_.size() * sizeof(Instance));
        SetModelUniforms();
        std::size_t first = 0;
        // The ground neither tests nor writes depth: its sorted order alone decides what shows,
        // and it cannot hide a model drawn later.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        bool flat = true;  // the last program bound
        for (std::size_t i = 0; i < ground_.size();) {
            std::size_t j = i + 1;
            while (j < ground_.size() && ground_[j].model == ground_[i].model &&
                   ground_[j].fogFree == ground_[i].fogFree)
                ++j;
            if (flat != ground_[i].fogFree) glUseProgram(modelPrograms_[(flat = ground_[i].fogFree)].program);
            if (layers & kGround) DrawRun(ground_[i].model, first, j - i);
            // Moves on even when the layer is switched off, otherwise the models after it would be
            // drawn with the ground's instances.
            first += j - i;
            i = j;
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        // The first half of the lists is fogged and the second is not, so going through them in
        // order changes the program once at most after the first draw.
        for (std::size_t m = 0; m < batches_.size(); ++m) {
            const std::size_t n = batches_[m].size();
            if (!n) continue;
            const bool fogFree = m >= gpu_.size();
            if (flat != fogFree) glUseProgram(modelPrograms_[(flat = fogFree)].program);
            if (layers & kModels) DrawRun(int(m % gpu_.size()), first, n);
            first += n;
        }
        if (flat) glUseProgram(modelPrograms_[0].program);
    }

    DrawShadowsAndTrails();
    if (!seeThrough_.empty() && (layers & kSeeThrough)) {
        // Over everything opaque, tested against its depth but not writing it.
        upload_.clear();
        // Reuses the list and the buffer of the opaque models. GL carries out commands in order,
        // so the draws already issued still see the old data, but upload_ no longer holds the
        // opaque instances afterwards.
        for (const auto& t : seeThrough_) upload_.push_back(t.second);
        UploadStream(instanceVbo_, instanceCapacity_, upload_.data(), upload_.size() * sizeof(Instance));
        glUseProgram(modelPrograms_[0].program);
        // Blending on and depth writes off are left over from DrawShadowsAndTrails, so this pass
        // must come after it.
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        for (std::size_t i = 0; i < seeThrough_.size(); ++i) DrawRun(seeThrough_[i].first, i, 1);
        glDisable(GL_CULL_FACE);
    }
    glDepthMask(GL_TRUE);
    if (scaled) {
        // Stretch the scene over the window: one opaque pass that covers every pixel.
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(windowFbo));
        // The viewport still has the size of the small target; without this the scene would fill
        // only a corner of the window.
        glViewport(0, 0, drawW, drawH);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(blitProgram_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneColor_);
        glBindVertexArray(blitVao_);
        // The shader makes the corners (-1,-1), (3,-1) and (-1,3) from the vertex number. The
        // window is the part between -1 and 1, where the texture coordinates run from 0 to 1.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);

    if (!(layers & kUi)) return true;
    // The UI is drawn after the stretch and straight into the window, so it stays sharp at any
    // render scale.
    ui_.Submit(logicalW, logicalH, drawW, drawH);
    stats_.drawCalls += ui_.lastDrawCalls();
    stats_.uiQuads = ui_.lastQuads();
    stats_.uiDrawCalls = ui_.lastDrawCalls();
    return true;
}

// Call it after a Render: it gathers nothing itself and uses the lists and the view left by that
// frame. It draws at full window size into the framebuffer that is bound, whatever the render
// scale.
void GlRenderer::RenderFloor(int drawW, int drawH, float logicalW, float logicalH) {
    // The last frame's models again in one state (each in the frame's program), its shadows and
    // trails, and its UI as plain quads: what this picture costs at the least, for the benchmark to
    // set the real frame against.
    Clear(drawW, drawH, background_);
    // Rebuilt from the lists because the see-through pass of Render may have replaced the
    // contents.
    upload_.clear();
    for (const auto& g : ground_) upload_.push_back(g.inst);
    for (const auto& b : batches_) upload_.insert(upload_.end(), b.begin(), b.end());
    for (const auto& t : seeThrough_) upload_.push_back(t.second);
    if (!upload_.empty()) {
        UploadStream(instanceVbo_, instanceCapacity_, upload_.data(), upload_.size() * sizeof(Instance));
        SetModelUniforms();
        // Each model keeps the program the frame gives it (fogged, or flat where the fog cannot reach).
        bool flat = true;
        const auto use = [&](bool wantFlat) {
            if (flat != wantFlat) glUseProgram(modelPrograms_[(flat = wantFlat)].program);
        };
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        std::size_t first = 0;
        for (std::size_t i = 0; i < ground_.size();) {
            std::size_t j = i + 1;
            while (j < ground_.size() && ground_[j].model == ground_[i].model &&
                   ground_[j].fogFree == ground_[i].fogFree)
                ++j;
            use(ground_[i].fogFree);
            DrawRun(ground_[i].model, first, j - i);
            first += j - i;
            i = j;
        }
        for (std::size_t b = 0; b < batches_.size(); ++b) {
            if (batches_[b].empty()) continue;
            use(b >= gpu_.size());
            DrawRun(int(b % gpu_.size()), first, batches_[b].size());
            first += batches_[b].size();
        }
        use(false);
        // Blending is off here, so these are drawn as opaque models; their instances follow the
        // batches in the buffer, where `first` now stands.
        for (const auto& t : seeThrough_) DrawRun(t.first, first++, 1);
        glBindVertexArray(0);
    }
    // Shadows and trails are part of the look: the floor draws them as the frame does (and leaves
    // the frame's counts as they were).
    const RenderStats counted = stats_;
    DrawShadowsAndTrails();
    stats_ = counted;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (layers & kUi) ui_.SubmitPlain(logicalW, logicalH, drawW, drawH);
}

// Starts copying the bound framebuffer into a buffer object and returns; PollReadback hands the
// pixels over later. There is one slot, so starting again before the result is fetched gives up
// the earlier picture.
void GlRenderer::BeginReadback(int drawW, int drawH) {
    if (drawW <= 0 || drawH <= 0) return;
    if (!readbackPbo_) glGenBuffers(1, &readbackPbo_);
    if (readbackFence_) glDeleteSync(static_cast<GLsync>(readbackFence_));
    glBindBuffer(GL_PIXEL_PACK_BUFFER, readbackPbo_);
    // Four bytes a pixel, so 720 by 1280 takes 3,686,400. The cast on the first factor makes the
    // whole product wide, not just its result.
    glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(drawW) * drawH * 4, nullptr, GL_STREAM_READ);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Into the bound buffer: the call returns at once and the GPU fills it after this frame.
    glReadPixels(0, 0, drawW, drawH, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // While a pack buffer stays bound, glReadPixels takes its pointer as an offset into it, which
    // would break a later read into plain memory.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // Placed after the read, so the fence is signalled once the copy has finished.
    readbackFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    readbackW_ = drawW;
    readbackH_ = drawH;
}

// Gives each picture out at most once, as tightly packed RGBA rows from the top down: with a
// height of 3, output row 0 comes from GL's row 2. When it returns false, `rgba`, `width` and
// `height` are as they were.
bool GlRenderer::PollReadback(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!readbackFence_) return false;
    // A timeout of 0 makes this a question and not a wait; until the fence is signalled the caller
    // simply tries again in a later frame.
    const GLenum state = glClientWaitSync(static_cast<GLsync>(readbackFence_), 0, 0);
    if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) return false;
    glDeleteSync(static_cast<GLsync>(readbackFence_));
    // Cleared before mapping, so a failed map ends this readback and later polls do not wait for
    // it.
    readbackFence_ = nullptr;
    const std::size_t row = std::size_t(readbackW_) * 4, size = row * std::size_t(readbackH_);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, readbackPbo_);
    const auto* mapped = static_cast<const std::uint8_t*>(
        glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, GLsizeiptr(size), GL_MAP_READ_BIT));
    bool ok = mapped != nullptr;
    if (ok) {
        rgba.resize(size);
        // GL rows run bottom-up.
        for (int y = 0; y < readbackH_; ++y)
            std::copy_n(mapped + std::size_t(readbackH_ - 1 - y) * row, row,
                        rgba.data() + std::size_t(y) * row);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        width = readbackW_;
        height = readbackH_;
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return ok;
}

}  // namespace vorna
