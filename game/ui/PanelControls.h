#pragma once
// What the panels do with their widgets: show, hide, bind a tap, and the small buttons of the
// menu row (a glyph over a caption).
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/SoundService.h"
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
    /// The `index`-th small button of the menu row.
    static Button* MenuButton(Scene& s, const std::string& name, GameObject* menu, int index, const std::string& glyph,
                              const std::string& caption) {
        Button* b = MakeButton(s, name, menu, kTopLeft, {float(index) * kMenuStep, 0}, {kMenuSize, kMenuSize}, "",
                               UiStyle::Secondary);
        UiBuild::Label(s, "Glyph", b->gameObject(), kTop, {0, 4}, {kMenuSize, 56}, glyph, 44, UiStyle::TextLight,
                       Text::Align::Center, false);
        UiBuild::Label(s, "Caption", b->gameObject(), kBottom, {0, -4}, {kMenuSize, 22}, caption,
                       UiStyle::CaptionSize - 8, UiStyle::TextMuted, Text::Align::Center, true);
        return b;
    }
    static constexpr float kMenuSize = 92, kMenuStep = 100;
};

}  // namespace vorna
