#pragma once
// Draws a Scene from its render data: the first active Camera's view, the first Light, every
// active MeshRenderer as an instance of its model (one instanced draw per model kind), blob
// shadows, trails and the UI.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Vec3.h"
#include "platform/ModelLibrary.h"
#include "platform/PixelCounter.h"
#include "platform/UiRenderer.h"

namespace vorna {

class Animator;
class Scene;
class TrailRenderer;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;  // of the models and the ground, before culling
    int culled = 0;
    int shadows = 0;
    int trailSegments = 0;
    int uiQuads = 0;
    int uiDrawCalls = 0;     // part of drawCalls
    bool unchanged = false;  // the frame was the last one again and was not drawn
    // With GlRenderer::countPixels: the pixels given to the rasteriser, in screens, and of them
    // those blended over what was drawn before.
    float screensDrawn = 0, screensBlended = 0;
};

class GlRenderer {
public:
    GlRenderer();
    /// The UI pass (tests measure its text layout).
    UiRenderer& ui() { return ui_; }
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Builds the shaders, the model buffers (from `modelDir`) and the UI font (GL context current).
    bool Init(const std::filesystem::path& modelDir, std::string& error);
    /// Draws one frame into the current framebuffer. `logical` is the size touches and UI use.
    /// With `onlyIfChanged`, a frame that would come out exactly as the last one drawn is not
    /// drawn (false; the framebuffer is left as it is) and stats() says so.
    bool Render(Scene& scene, int drawW, int drawH, float logicalW, float logicalH,
                bool onlyIfChanged = false);
    /// The floor of the last frame's look (benchmarks): its models in one state, each in its program,
    /// its UI as plain quads of the same area in one draw.
    void RenderFloor(int drawW, int drawH, float logicalW, float logicalH);
    /// Only clears to the sky colour (the empty frame of the benchmark).
    void Clear(int drawW, int drawH, Color color);

    const RenderStats& stats() const { return stats_; }
    /// Where a world point landed in the last frame, in drawable pixels from the top-left.
    Vec2 WorldToPixel(Vec3 world) const;
    ModelLibrary& models() { return models_; }
    /// Share of the drawable's width and height the 3D scene is drawn at; the picture is then
    /// stretched over the window (linear filtering) and the UI drawn sharp on top. In (0.25, 1].
    float renderScale() const { return renderScale_; }
    void SetRenderScale(float scale);
    /// The GL_RENDERER string of the context ("llvmpipe ..." for Mesa's software GL).
    const std::string& glRendererName() const { return glRendererName_; }
    /// The pref with the 3D scale in percent (25..100, default 100; read when the renderer starts).
    static constexpr const char* kRenderScalePref = "VORNA_RENDER_SCALE";

    /// Starts copying the frame just drawn (drawable size) into a pixel buffer; the copy runs on
    /// the GPU and the frame goes on without waiting. A copy still running is replaced.
    void BeginReadback(int drawW, int drawH);
    /// Takes the copied pixels once the GPU has them (RGBA, rows from the top); false while the
    /// copy runs or when none was begun. Never waits.
    bool PollReadback(std::vector<std::uint8_t>& rgba, int& width, int& height);

    /// Beyond this distance from the camera models are drawn at half resolution.
    float farDistance = 16;
    /// Only things nearer than this to the camera throw a blob shadow (the fog hides the rest).
    float shadowDistance = 32;
    /// Height of the board's surface, where the shadows of hopping (animated) things lie.
    float shadowGroundY = -0.08f;

    /// The parts of a frame, each of which can be left out to see what it costs (benchmarks).
    enum Layer : unsigned { kGround = 1, kModels = 2, kShadows = 4, kTrails = 8, kSeeThrough = 16, kUi = 32 };
    /// Bits of the layers drawn; all by default.
    unsigned layers = ~0u;
    /// Works out stats().screensDrawn and screensBlended for each frame (tests and benchmarks).
    bool countPixels = false;

private:
    unsigned readbackPbo_ = 0;
    void* readbackFence_ = nullptr;
    int readbackW_ = 0, readbackH_ = 0;

    struct Instance {
        float row[3][4];
        float color[4];
    };
    struct ShadowInstance {
        float x, y, z, radius, alpha;
    };
    struct GpuModel {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        float radius = 0;  // of the bounding sphere around the origin
        float footprint = 0, height = 0;
        bool box = false;
        bool hasFar = false;  // a coarser mesh sits at gpu_[model count + this index]  // one plain box
                              // (convex: draws right without a depth test)
    };
    struct GroundItem {
        float top, outward, z;  // drawn from the lowest top up, then from the outside in, then far to near
        int model;
        bool fogFree;  // wholly nearer than the fog: drawn with the flat program
        Instance inst;
    };
    struct PoseState {
        int index = -1;
        double since = 0;
        float lastY = 0;
        std::uint64_t seenFrame = 0;
        bool moved = false;  // hopped or played an animation since it was first drawn
    };
    struct TrailPoint {
        Vec3 p;
        double t;
    };
    struct TrailState {
        TrailPoint points[48];
        int count = 0;
        std::uint64_t seenFrame = 0;
    };
    struct TrailVertex {
        float x, y, z;
        std::uint8_t r, g, b, a;
    };

    void UploadModel(const MeshData& mesh);
    void Gather(Scene& scene);
    /// Compares what this frame would draw with the last frame's (byte for byte).
    bool SameAsLastFrame(int drawW, int drawH);
    void CountPixels(float logicalW, float logicalH);
    /// The frame's view, light and fog into both model programs.
    void SetModelUniforms();
    void DrawShadowsAndTrails();
    bool Pose(const Animator& animator, Vec3 worldPos, float out[3][4]);
    void AddTrail(TrailRenderer& trail, Vec3 cameraPos);
    void Prune();
    void DrawRun(int model, std::size_t first, std::size_t count);
    bool EnsureSceneTarget(int w, int h);
    void ReleaseSceneTarget();

    ModelLibrary models_;
    UiRenderer ui_;
    std::vector<GpuModel> gpu_;
    std::vector<std::vector<Instance>> batches_;
    std::vector<Instance> upload_;
    // Models whose material is see-through (alpha below 1), drawn blended after the rest.
    std::vector<std::pair<int, Instance>> seeThrough_;
    std::vector<GroundItem> ground_;
    std::vector<ShadowInstance> shadows_;
    std::vector<TrailVertex> trailVerts_;
    std::unordered_map<const Animator*, PoseState> poses_;
    std::unordered_map<const TrailRenderer*, TrailState> trails_;
    std::vector<TrailRenderer*> trailList_;
    struct ModelProgram {
        unsigned program = 0;
        int viewProj = -1, lightDir = -1, lightColor = -1, camPos = -1, fog = -1, fogColor = -1;
    };
    ModelProgram modelPrograms_[2];  // smooth colour; flat colour (for things nearer than the fog)
    unsigned shadowProgram_ = 0, trailProgram_ = 0;
    unsigned instanceVbo_ = 0, shadowVao_ = 0, shadowQuadVbo_ = 0, shadowVbo_ = 0, trailVao_ = 0,
             trailVbo_ = 0;
    std::size_t instanceCapacity_ = 0, shadowCapacity_ = 0, trailCapacity_ = 0;
    int uShadowViewProj_ = -1, uShadowFog_ = -1, uShadowCam_ = -1, uTrailViewProj_ = -1;
    // The offscreen target of the scaled 3D pass and the program that stretches it over the window.
    unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0, blitProgram_ = 0, blitVao_ = 0;
    int sceneW_ = 0, sceneH_ = 0;
    float renderScale_ = 1;
    std::string glRendererName_;
    float viewProj_[16] = {};
    float planes_[6][4] = {};
    Vec3 cameraPos_{};
    Color background_{};
    float fogStart_ = 40, fogEnd_ = 90;
    Vec3 lightDir_{0.3f, -0.8f, 0.5f};
    Color lightColor_{1, 1, 1, 1};
    float ambient_ = 0.45f;
    float aspect_ = 0;
    int drawW_ = 0, drawH_ = 0;
    double now_ = 0;
    std::uint64_t frame_ = 0;
    RenderStats stats_;
    std::vector<std::uint8_t> signature_, lastSignature_;
    PixelCounter pixels_;
};

}  // namespace vorna
