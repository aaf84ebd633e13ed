#pragma once
#include <array>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "game/core/AssistOptions.h"

namespace vorna {

class Button;
class GameObject;
class Scene;
class Text;

// The assist options panel, opened from the start screen: one switch per option. The choices
// are kept in the prefs at once; closing the panel after a change rebuilds the scene, so the
// next run starts with every option as chosen.
class AssistPanel : public Behaviour {
public:
    enum Row { Drain, Motion, Shapes, Fair, BiggerText, kRows };

    Ref<GameObject> panel;
    std::array<Ref<Button>, kRows> switches;
    std::array<Ref<Text>, kRows> values;
    Ref<Button> openBtn, closeBtn;

    void Open();
    void Close();
    /// Flips one option (the drain steps down by 10 % and wraps back to 100 %) and stores it.
    void Toggle(Row row);
    /// The value shown beside an option ("70 %", "ON", "OFF").
    static const char* ValueText(const AssistOptions& o, Row row, char (&buffer)[16]);
    bool IsOpen() const;

    /// Multiplies the size of every text at and below `root` (the bigger text option); each keeps
    /// its own size as the least it may shrink to where the larger one would not fit.
    static void ScaleTexts(GameObject& root, float factor);
    /// Builds the open control into the settings card and the panel over `canvas`.
    static AssistPanel* Build(Scene& scene, GameObject* canvas, GameObject* settingsCard);

private:
    void Refresh();
    AssistOptions chosen_{};
    bool changed_ = false;
};

}  // namespace vorna
