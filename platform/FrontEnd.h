#pragma once
// The window of the game: an SDL2 window with an OpenGL ES 3.0 context, the renderer, the sound
// service and the input mapping. The app drives it once per frame:
//   FrontEnd fe;
//   if (!fe.Open(720, 1280, offscreen)) { print fe.error(); exit 1 }
//   fe.OpenSound();                       // optional; without a device the null service stays
//   while (!fe.PollQuit()) {              // events → Input::Pending() (record or replace it here)
//       float dt = fe.PaceFrame();        // or a fixed step
//       fe.RunFrame(scene, dt);           // steps the scene, which draws in its draw phase
//       fe.Present();
//   }
//   fe.WritePng("shot.png");              // the last frame drawn
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Vec3.h"
#include "engine/ui/RectTransform.h"

struct SDL_Window;

namespace vorna {

class GlRenderer;
class InputMapper;
class Scene;
class SdlSoundService;
class DesktopShareService;

class FrontEnd {
public:
    FrontEnd();
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    /// Opens a window of `width`×`height` logical pixels (portrait 720×1280 by default) with a
    /// GLES 3.0 context. `offscreen` asks SDL's offscreen driver (no display needed) unless
    /// SDL_VIDEODRIVER names another. False with error() set when anything is missing.
    bool Open(int width, int height, bool offscreen);
    /// A message box for a player who started the game from a menu, where stderr shows nothing;
    /// quietly nothing where no display can show one.
    static void Alert(const std::string& text);
    /// Starts the synthesised sound service and installs it (false: no audio device; the
    /// null service stays and play goes on).
    bool OpenSound();
    /// Installs the window's services (sharing, sound) in the current world; Open and OpenSound
    /// install them in the world that is current then.
    void InstallServices();
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }

    /// Handles the pending window and input events (call it once per frame): this frame's
    /// touches, mouse and keys go into Input::Pending(), with the screen size in logical pixels.
    /// True once the player closed the window.
    bool PollQuit();
    /// Seconds since the previous call, after sleeping (never spinning) to the next frame due at
    /// Time::targetFrameRate(); a screen that stood still for a second waits four frames, or
    /// until an event comes (looked for once a frame's time).
    float PaceFrame();
    /// One frame: steps the scene by `dt` (drawing in its draw phase), or, while the window has
    /// no focus, only draws it again (the game clock stands still). True if the scene stepped.
    /// Without `draw` it only steps (all but the last of a frame's fixed steps).
    bool RunFrame(Scene& scene, float dt, bool draw = true);
    /// Draws the scene without stepping it (screenshots, tests). With `onlyIfChanged`, a frame
    /// that would come out as the one on screen is not drawn, and Present() then keeps the shown one.
    void Draw(Scene& scene, bool onlyIfChanged = false);
    /// Shows the frame drawn since the last Present(), if one was.
    void Present();
    /// Frames shown so far (an idle screen shows none after its first).
    unsigned long long presented() const { return presented_; }
    /// Saves the frame drawn last as a PNG file. False with error() set on failure.
    bool WritePng(const std::filesystem::path& path);
    /// The same for a part of the frame, in logical pixels from the top-left.
    bool WritePng(const std::filesystem::path& path, Rect crop);

    /// Window size in logical pixels (what touches and the UI use) and in drawable pixels.
    Vec2 logicalSize() const;
    Vec2 drawableSize() const;
    bool focused() const { return focused_; }
    GlRenderer& renderer() { return *renderer_; }
    SdlSoundService* sound() { return sound_.get(); }

private:
    void RefreshSizes();
    std::string error_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<SdlSoundService> sound_;
    std::unique_ptr<DesktopShareService> share_;
    Scene* lastScene_ = nullptr;
    bool drawnSincePresent_ = false;
    bool exposed_ = true;  // the window's picture must be drawn whatever the last frame was
    unsigned long long presented_ = 0;
    int stillFrames_ = 0;  // frames in a row that came out as the picture on screen
    /// A still screen steps once every this many frames (an event wakes it at once).
    static constexpr int kRestingPeriods = 4;
    bool focused_ = true;
    bool quit_ = false;
    bool sdlStarted_ = false;
    int logicalW_ = 0, logicalH_ = 0, drawableW_ = 0, drawableH_ = 0;
    std::chrono::steady_clock::time_point lastFrame_, nextFrame_;
};

}  // namespace vorna
