#pragma once
#include <string>

#include "game/services/ShareService.h"

namespace vorna {

// Without a window there is nothing to capture: sharing is off.
class NullShareService final : public ShareService {
public:
    bool SharingDisabled() const override { return true; }
    void RequestCapture() override {}
    bool HasCapture() const override { return false; }
    int CaptureWidth() const override { return 0; }
    int CaptureHeight() const override { return 0; }
    bool Share(const std::string&, std::string&, std::string& error) override {
        error = "no picture to share";
        return false;
    }
};

}  // namespace vorna
