#pragma once
// The desktop screenshot sharing: the renderer copies a requested frame into a pixel buffer
// without stalling the frame; "share" writes it as a PNG into the data folder and puts the text
// with the file's place on the clipboard.
#include <cstdint>
#include <string>
#include <vector>

#include "game/services/ShareService.h"

namespace vorna {

class GlRenderer;

class DesktopShareService final : public ShareService {
public:
    bool SharingDisabled() const override { return false; }
    void RequestCapture() override { wanted_ = true; }
    bool HasCapture() const override { return !pixels_.empty(); }
    int CaptureWidth() const override { return width_; }
    int CaptureHeight() const override { return height_; }
    bool Share(const std::string& text, std::string& where, std::string& error) override;

    /// A capture was asked for and has not come back yet.
    bool CapturePending() const { return wanted_ || copying_; }
    /// A capture was asked for: the next frame must really be drawn.
    bool WantsFrame() const { return wanted_; }
    /// The captured picture: RGBA, rows from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// After each frame is drawn: takes a finished copy (and hands it to the UI renderer as the
    /// capture picture), and starts one if a capture was asked.
    void AfterDraw(GlRenderer& renderer, int drawW, int drawH);

private:
    bool wanted_ = false, copying_ = false;
    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

}  // namespace vorna
