#pragma once
// A checker of the daily board's codes for tests that build no result codes: a code that starts
// with "forged" is not genuine, any other is. Installed for the life of the object.
#include <optional>
#include <string>

#include "game/daily/DailyBoard.h"

namespace vorna {

struct TrustedDailyCodes {
    TrustedDailyCodes() {
        DailyBoard::SetChecker([](const DailyDate&, DailyEntry& e) -> std::optional<std::string> {
            if (e.code.rfind("forged", 0) == 0) return std::string("a forged code");
            return std::string();
        });
    }
    ~TrustedDailyCodes() { DailyBoard::SetChecker({}); }
    TrustedDailyCodes(const TrustedDailyCodes&) = delete;
    TrustedDailyCodes& operator=(const TrustedDailyCodes&) = delete;
};

}  // namespace vorna
