#include "platform/FrontEnd.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/FileWriter.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/core/SoundService.h"
#include "platform/DesktopShareService.h"
#include "platform/GlRenderer.h"
#include "platform/InputMapper.h"
#include "platform/ModelLibrary.h"
#include "platform/SdlSoundService.h"

namespace vorna {

// Constructor and destructor are defined here because the unique_ptr members need the complete
// types, which the header only declares.
FrontEnd::FrontEnd() : input_(std::make_unique<InputMapper>()) {}

FrontEnd::~FrontEnd() {
    Close();
}

bool FrontEnd::Open(int width, int height, bool offscreen) {
    if (window_) return true;
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        error_ = "window size out of range";
        return false;
    }
    // Touches and the mouse are kept apart: each maps to fingers on its own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (offscreen && !(driver && *driver)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (offscreen) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow("Vorna", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error_ = std::string("cannot open the window: ") + SDL_GetError();
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    SDL_GL_SetSwapInterval(offscreen ? 0 : 1);
    RefreshSizes();
    renderer_ = std::make_unique<GlRenderer>();
    std::string why;
    if (!renderer_->Init(ModelLibrary::DefaultDirectory(), why)) {
        error_ = "renderer: " + why;
        Close();
        return false;
    }
    Input::Pending().screen = logicalSize();
    share_ = std::make_unique<DesktopShareService>();
    ShareService::Install(share_.get());
    lastFrame_ = nextFrame_ = std::chrono::steady_clock::now();
    focused_ = true;
    quit_ = false;
    return true;
}

bool FrontEnd::OpenSound() {
    if (sound_) return true;
    auto s = std::make_unique<SdlSoundService>();
    std::string why;
    // sound_ is set only after the device has opened, so a failed attempt leaves nothing installed
    // and can be repeated.
    if (!s->Open(why)) {
        Log::Warning("sound: " + why + "; playing without sound");
        return false;
    }
    sound_ = std::move(s);
    SoundService::Install(sound_.get());
    return true;
}

void FrontEnd::InstallServices() {
    if (share_) ShareService::Install(share_.get());
    if (sound_) SoundService::Install(sound_.get());
}

// Tears down in reverse order of dependency and clears what it releases, so it can run on a
// half-opened front end and again from the destructor.
void FrontEnd::Close() {
    if (sound_) {
        // Uninstalls the service only if it is still ours; one installed later by other code is
        // left in place.
        if (&SoundService::Current() == sound_.get()) SoundService::Install(nullptr);
        sound_.reset();
    }
    if (share_) {
        if (&ShareService::Current() == share_.get()) ShareService::Install(nullptr);
        share_.reset();
    }
    // The callback captures this front end, so it must not stay behind in a scene that lives on.
    if (lastScene_ && lastScene_->onDraw) lastScene_->onDraw = nullptr;
    lastScene_ = nullptr;
    renderer_.reset();  // needs the context
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted_ = false;
}

// The two sizes differ on high-density displays: at a scale of 2, a 720x1280 window has 1440x2560
// drawable pixels.
void FrontEnd::RefreshSizes() {
    if (!window_) return;
    SDL_GetWindowSize(window_, &logicalW_, &logicalH_);
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
}

Vec2 FrontEnd::logicalSize() const {
    return {float(logicalW_), float(logicalH_)};
}
Vec2 FrontEnd::drawableSize() const {
    return {float(drawableW_), float(drawableH_)};
}

void FrontEnd::Alert(const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vorna", text.c_str(), nullptr);
}

bool FrontEnd::PollQuit() {
    if (!window_) return true;
    InputFrame& pending = Input::Pending();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT)
            quit_ = true;
        else if (e.type == SDL_APP_TERMINATING)
            FileWriter::Flush();
        else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    focused_ = false;
                    input_->CancelAll(pending);
                    FileWriter::Flush();  // a window in the background may be closed without a word
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    RefreshSizes();
                    exposed_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    exposed_ = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                default:
                    break;
            }
        } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
            focused_ = false;
            FileWriter::Flush();  // the system may end a background app at any time
        } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
            focused_ = true;
        } else if (focused_) {
            input_->Handle(e, pending, logicalSize());
        }
    }
    // This frame's input is complete now: the app may record it or replace it (replays).
    pending.screen = logicalSize();
    if (focused_) input_->Flush(pending);
    return quit_;
}

float FrontEnd::PaceFrame() {
    using Clock = std::chrono::steady_clock;
    const int fps = Time::targetFrameRate();
    Clock::time_point now = Clock::now();
    if (fps > 0) {
        // Sleep to the next frame's time, never spin: on a phone a spinning main thread is battery.
        // Frames are due on a fixed grid, so an early or late wake-up does not drift the pace.
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        // A picture that stood still for a second is looked at less often, until an event comes.
        const bool resting = stillFrames_ >= fps;
        nextFrame_ += resting ? period * kRestingPeriods : period;
        if (nextFrame_ < now - period) nextFrame_ = now;  // fell behind (a stall): start the grid again
        // Resting, it looks for events once a period (not SDL's wait, which on some platforms
        // wakes every millisecond): the first touch is answered as fast as in play.
        for (auto wake = now + period; resting && wake < nextFrame_; wake += period) {
            std::this_thread::sleep_until(wake);
            SDL_PumpEvents();
            if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
                nextFrame_ = Clock::now();
                break;
            }
        }
        if (nextFrame_ > Clock::now()) std::this_thread::sleep_until(nextFrame_);
        now = Clock::now();
    }
    const double dt = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    return float(std::clamp(dt, 0.0, 0.25));
}

bool FrontEnd::RunFrame(Scene& scene, float dt, bool draw) {
    if (!window_) return false;
    RefreshSizes();
    if (!focused_) {
        // The game clock stands still without focus; the picture stays up.
        Draw(scene, /*onlyIfChanged=*/true);
        return false;
    }
    lastScene_ = &scene;
    if (draw)
        scene.onDraw = [this, &scene] { Draw(scene, /*onlyIfChanged=*/true); };
    else
        scene.onDraw = nullptr;
    scene.Step(dt);
    return true;
}

void FrontEnd::Draw(Scene& scene, bool onlyIfChanged) {
    if (!window_) return;
    lastScene_ = &scene;
    // The picture on screen may be gone (uncovered, resized) or a capture may want this frame.
    const bool mustDraw = !onlyIfChanged || exposed_ || (share_ && share_->WantsFrame());
    exposed_ = false;
    if (!renderer_->Render(scene, drawableW_, drawableH_, float(logicalW_), float(logicalH_), !mustDraw)) {
        if (share_) share_->AfterDraw(*renderer_, drawableW_, drawableH_);
        ++stillFrames_;
        return;  // the picture on screen is this frame's already
    }
    stillFrames_ = 0;
    if (share_) share_->AfterDraw(*renderer_, drawableW_, drawableH_);
    drawnSincePresent_ = true;
}

void FrontEnd::Present() {
    if (!window_ || !drawnSincePresent_) return;  // nothing new: the shown picture stays
    SDL_GL_SwapWindow(window_);
    ++presented_;
    drawnSincePresent_ = false;
}

bool FrontEnd::WritePng(const std::filesystem::path& path) {
    return WritePng(path, Rect{});
}

bool FrontEnd::WritePng(const std::filesystem::path& path, Rect crop) {
    if (!window_) {
        error_ = "no window to take a screenshot of";
        return false;
    }
    // After a swap the back buffer is undefined: draw the last scene again first.
    if (!drawnSincePresent_) {
        if (!lastScene_ || Scene::Active() != lastScene_) {
            error_ = "nothing drawn yet";
            return false;
        }
        Draw(*lastScene_);
    }
    // A crop in logical pixels from the top-left, held inside the frame; empty: the whole frame.
    const float dpi = logicalW_ > 0 ? float(drawableW_) / logicalW_ : 1.0f;
    int x0 = 0, y0 = 0, w = drawableW_, h = drawableH_;
    if (crop.w > 0 && crop.h > 0) {
        x0 = std::clamp(int(crop.x * dpi), 0, drawableW_ - 1);
        y0 = std::clamp(int(crop.y * dpi), 0, drawableH_ - 1);
        w = std::clamp(int(crop.w * dpi), 1, drawableW_ - x0);
        h = std::clamp(int(crop.h * dpi), 1, drawableH_ - y0);
    }
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, drawableH_ - y0 - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error_ = std::string("screenshot: ") + SDL_GetError();
        return false;
    }
    // GL rows run bottom-up.
    for (int y = 0; y < h; ++y)
        std::copy_n(
            pixels.data() + std::size_t(h - 1 - y) * std::size_t(w) * 4, std::size_t(w) * 4,
            static_cast<std::uint8_t*>(surface->pixels) + std::size_t(y) * std::size_t(surface->pitch));
    const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
    if (!ok) error_ = "cannot write " + path.string() + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace vorna
