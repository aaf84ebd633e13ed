#pragma once
// What the panels do with their widgets: show, hide, bind a tap, and the small buttons of the
// menu row (a picture over a caption).
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SoundService.h"
#include "game/save/DateTime.h"
#include "game/ui/UiParts.h"

namespace vorna {

struct PanelControls {
    static void SetShown(const Ref<GameObject>& o, bool on) {
        if (GameObject* g = o.Get()) g->SetActive(on);
    }
    static void SetShown(const Ref<Button>& b, bool on) {
        if (Button* button = b.Get()) button->gameObject()->SetActive(on);
    }
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
    static bool Shown(const Ref<Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
    static void SetText(const Ref<Text>& t, const std::string& s) {
        if (Text* text = t.Get()) text->text = s;
    }
    /// Binds a tap on the button to `action`, with the click sound every button makes.
    template <class F>
    static void OnClick(const Ref<Button>& b, F&& action) {
        if (Button* button = b.Get())
            button->onClick.Subscribe([action = std::forward<F>(action)] {
                SoundService::Current().Play(SoundRole::ButtonClick);
                action();
            });
    }
    /// A day on the device's calendar, "2027-01-15"; "date unknown" for a date no true clock gave.
    static std::string DateText(std::int64_t unixMillis) {
        if (!DateTime::Known(unixMillis)) return "date unknown";
        const std::int64_t local =
            unixMillis / 1000 + std::int64_t(DeviceClock::Current().UtcOffsetMinutes(unixMillis)) * 60;
        // Days since 1970 to a civil date (proleptic Gregorian).
        std::int64_t z = (local >= 0 ? local : local - 86399) / 86400 + 719468;
        const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
        const std::int64_t doe = z - era * 146097;
        const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const std::int64_t mp = (5 * doy + 2) / 153;
        const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
        const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
        const std::int64_t y = yoe + era * 400 + (m <= 2);
        char text[48];
        std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", (long long)y, (long long)m, (long long)d);
        return text;
    }
    /// The `index`-th small button of the menu row.
    static Button* MenuButton(Scene& s, const std::string& name, GameObject* menu, int index,
                              const char* sprite, const std::string& caption) {
        Button* b = MakeButton(s, name, menu, kTopLeft, {float(index) * kMenuStep, 0}, {kMenuSize, kMenuSize},
                               "", UiStyle::Secondary);
        SpriteImage(UiBuild::Node(s, "Icon", b->gameObject(), kTop, {0, 6}, {58, 58}), sprite);
        UiBuild::Label(s, "Caption", b->gameObject(), kBottom, {0, -4}, {kMenuSize, 22}, caption,
                       UiStyle::CaptionSize - 8, UiStyle::TextMuted, Text::Align::Center, true);
        return b;
    }
    static constexpr float kMenuSize = 98, kMenuStep = 104;
};

}  // namespace vorna
