#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"
#include "game/core/TypeBuff.h"

namespace vorna {

class GameObject;
class Image;
class PlayerController;
class Text;

// A buff pack ("BuffPack" in the pool): an icon with an optional counter in the heads-up panel
// tagged "BuffPanel". A Time pack counts its seconds down, a Stack pack follows the player's
// shields; either returns to the pool once its counter reaches 0. A pack without a shown counter
// just stays in the panel (the passive skills' icons).
class BuffPackController : public Behaviour {
public:
    /// Side of a pack in the panel, and the gap between packs (canvas units).
    static constexpr float kSize = 60.0f;
    static constexpr float kGap = 6.0f;
    /// Where the pack `index` (0 first) stands in the panel (a strip across the screen's top):
    /// its offset from the panel's left or right corner, inward and down.
    struct Place {
        Vec2 offset;
        bool right = false;
    };
    static Place Slot(int index);

    /// The counter: the child "Text" (made when the template has none).
    Ref<Text> indexText;
    /// The icon: the child "Icon" (made when the template has none).
    Ref<Image> icon;
    TypeBuff Type = TypeBuff::Time;
    /// Which buff the pack shows: "CoinBuff", "SlowBleed", "Shield" or a passive skill's name.
    std::string NameBuff;
    bool isShowText = false;
    Ref<PlayerController> playerController;

    /// Shows buff `name` in `panel`: a pack already showing it gets the counter `text` again;
    /// otherwise a pack is taken from the pool and set up. Returns the pack, or nullptr (no
    /// panel, or the pool has no "BuffPack").
    static BuffPackController* Show(GameObject* panel, std::string_view name, TypeBuff type,
                                    std::string_view text, std::string_view iconSprite);
    /// The counter read as a whole number; anything else reads as 0.
    std::int32_t CounterValue() const;
    void SetCounter(std::int32_t value);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    Routine Counter();
    void FindWidgets();
};

}  // namespace vorna
