#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace vorna {

class Panel;
class Scene;
class Text;
class UIManager;

// The first runs explain what the title screen cannot: how to hop, that health drains and what
// refills it, the back hop and the skill. One short line at a time, over the rows behind the
// character, each once: a hint shown is kept in the prefs and never shown again. It only reads
// the game, so a run plays the same with or without it.
class FirstRunHints : public Behaviour {
public:
    enum Hint { Hop, Drain, BackHop, Skill, kCount };
    static constexpr const char* kPref = "VORNA_HINTS_SEEN";
    /// Seconds a hint stays, and the quiet seconds before the next one may show.
    static constexpr float kShowFor = 3.5f;
    static constexpr float kGap = 1.5f;

    Ref<Text> text;
    Ref<Panel> backing;
    /// The right skill button's line: it reads "tap to cast" once a skill sits on the button.
    Ref<Text> skillLine;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The hint showing now, or kCount.
    Hint Showing() const { return showing_; }
    static const char* Line(Hint h);
    /// Builds the hint's line on `parent` (the play display's top group).
    static FirstRunHints* Build(Scene& scene, GameObject* parent, UIManager& ui);

private:
    bool Due(Hint h) const;
    void Show(Hint h);
    void SetAlpha(float a);

    Hint showing_ = kCount;
    int seen_ = 0, stored_ = 0;
    float age_ = 0;
    float quiet_ = 0;
};

}  // namespace vorna
