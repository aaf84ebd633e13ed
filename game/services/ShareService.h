#pragma once
#include <filesystem>
#include <string>

namespace vorna {

// The screenshot sharing of the mobile services: a capture of the frame on screen and a share
// of it with a short text. On a phone the share goes to the system's share sheet; on desktop
// the picture is written to the data folder and the text put on the clipboard.
class ShareService {
public:
    virtual ~ShareService() = default;
    /// A disabled service shows no share panel.
    virtual bool SharingDisabled() const = 0;
    /// Captures the next frame drawn (it arrives a frame or two later, without a wait).
    virtual void RequestCapture() = 0;
    virtual bool HasCapture() const = 0;
    virtual int CaptureWidth() const = 0;
    virtual int CaptureHeight() const = 0;
    /// The sprite name under which the UI draws the last capture (no sprite of the book).
    static constexpr const char* CapturePicture = "@capture";
    /// Shares the last capture with `text`; `where` says where it went, `error` why it failed.
    virtual bool Share(const std::string& text, std::string& where, std::string& error) = 0;

    /// The service in use: one that can share nothing (no window) unless the front end
    /// installed its own.
    static ShareService& Current();
    static void Install(ShareService* service);
};

}  // namespace vorna
