#pragma once
// A share service for headless tests that behaves as the desktop one does to the game: a capture
// comes back at once and a share succeeds, so the share panel of the results is up and usable.
#include <string>

#include "game/services/ShareService.h"

namespace vorna::test {

class CapturingShareService final : public ShareService {
public:
    int shares = 0;
    bool SharingDisabled() const override { return false; }
    void RequestCapture() override { captured_ = true; }
    bool HasCapture() const override { return captured_; }
    int CaptureWidth() const override { return 720; }
    int CaptureHeight() const override { return 1280; }
    bool Share(const std::string&, std::string& where, std::string&) override {
        ++shares;
        where = "the test";
        return true;
    }

private:
    bool captured_ = false;
};

}  // namespace vorna::test
