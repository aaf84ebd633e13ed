#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"
#include "engine/WorldSlot.h"

namespace vorna {

class MeshRenderer;
class Scene;
class Text;
class UIManager;

// What a player feels of play beyond the numbers: a blow that throws the character back blinks
// it, shakes the camera (not under reduced motion) and says "BLOCKED!" with the hops it cost; a
// tap dropped during the throw is marked where it fell; coins and experience float up from the
// character as they come in, and their numbers on the play display give a small pop. It only
// reads the game (the character's flags, the keepers' numbers), so a run plays the same with or
// without it.
class HitEffects : public Behaviour {
public:
    static inline WorldSlot<HitEffects*> Instance;
    static constexpr int kPops = 8;
    /// Seconds a floating word or number lives.
    static constexpr float kPopLife = 0.8f;
    /// Seconds the character blinks after a blow.
    static constexpr float kBlinkTime = 0.3f;

    /// The numbers of the play display that pop when they change.
    Ref<Text> coinText, xpText, streakText;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    /// Floats a word or number up from a point of the screen (pixels, from the top-left).
    void Pop(const std::string& text, Color color, Vec2 at, float size);
    /// The words and numbers floating now (for tests).
    std::vector<std::string> Shown() const;
    /// Where a world point shows on the screen through the game camera (pixels); false behind it.
    static bool ToScreen(const Scene& scene, Vec3 world, Vec2& out);

    /// Builds the effects' node on `parent` (the play display's top group).
    static HitEffects* Build(Scene& scene, GameObject* parent, UIManager& ui);

private:
    struct Floating {
        Ref<Text> text;
        float age = 0;
        Vec2 from{};
        Color color{};
    };
    struct Pulse {
        Ref<Text> text;
        float age = 1;
        float size = 0;
    };
    void OnBlow();
    void Blink(bool hidden);
    Vec2 HeroOnScreen(float up) const;
    void Track(Pulse& p, float dt);

    std::array<Floating, kPops> pops_{};
    std::array<Pulse, 3> pulses_{};
    std::vector<Ref<MeshRenderer>> body_;
    std::vector<MeshRenderer*> found_;  // kept to reuse its room
    int next_ = 0;
    bool wasPushBack_ = false;
    int queuedBefore_ = 0;
    float blink_ = 0;
    bool seen_ = false;
    std::int32_t coins_ = 0, exp_ = 0, streak_ = 0;
};

}  // namespace vorna
