/*
 * Takes a requested screenshot off the renderer over several frames and shares it as a PNG file
 * plus clipboard text. A request sets wanted_, AfterDraw turns that into a running readback marked
 * by copying_, and a later AfterDraw collects the pixels that Share then writes.
 */
#include "platform/DesktopShareService.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "platform/GlRenderer.h"

namespace vorna {

// Polling comes before starting, so a readback begun in this call is first polled in the next one.
// Several requests made between two frames collapse into one readback, because wanted_ is just a
// flag.
void DesktopShareService::AfterDraw(GlRenderer& renderer, int drawW, int drawH) {
    if (copying_ && renderer.PollReadback(pixels_, width_, height_)) {
        copying_ = false;
        // The share panel shows the picture itself; it is uploaded once, when it arrives.
        renderer.ui().SetRuntimeImage(CapturePicture, pixels_.data(), width_, height_);
    }
    if (wanted_) {
        wanted_ = false;
        copying_ = true;
        renderer.BeginReadback(drawW, drawH);
    }
}

bool DesktopShareService::Share(const std::string& text, std::string& where, std::string& error) {
    if (pixels_.empty()) {
        error = "no picture to share yet";
        return false;
    }
    // The millisecond timestamp gives shares made at different moments different file names.
    const std::filesystem::path path =
        Storage::DataDir() / ("vorna-" + std::to_string(DeviceClock::Current().NowUnixMillis()) + ".png");
    // The surface borrows pixels_ without copying it, so the buffer must not change until the
    // surface is freed. Rows are tightly packed: a width of 720 gives a pitch of 2880 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), width_, height_, 32, width_ * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("cannot make the picture: ") + SDL_GetError();
        return false;
    }
    const bool written = IMG_SavePNG(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written) {
        error = "cannot write " + path.string() + ": " + IMG_GetError();
        return false;
    }
    where = path.string();
    const std::string clip = text + "\n" + where;
    // The file is already written here, so a clipboard failure is only logged and the share still
    // counts as done.
    if (SDL_SetClipboardText(clip.c_str()) != 0) Log::Warning(std::string("no clipboard: ") + SDL_GetError());
    Log::Info("shared a picture: " + where);
    return true;
}

}  // namespace vorna
