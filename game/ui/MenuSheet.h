#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/WorldSlot.h"

namespace vorna {

class Button;
class GameObject;
class Scene;

// The MENU button of the start and game-over screens and the sheet it opens: one row for each
// thing a player reaches less often (settings, rankings, awards, a pasted result code), so the
// screens themselves keep to their main actions. A row closes the sheet as it opens its panel.
class MenuSheet : public Behaviour {
public:
    static inline WorldSlot<MenuSheet*> Instance;
    Ref<Button> openBtn, closeBtn, pasteBtn;
    Ref<GameObject> sheetUI;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    void Show();
    void Hide();
    /// A row of the sheet under the ones before it: its icon and label.
    Button* AddRow(Scene& s, const std::string& name, const char* sprite, const std::string& label);

    /// The MENU button at the row's left and the sheet (hidden), over the screens built so far.
    static MenuSheet* Build(Scene& s, GameObject* canvas, GameObject* menuRow);

    static constexpr float kRowHeight = 104, kRowStep = 120, kRowsTop = 120;

private:
    GameObject* card_ = nullptr;
    int rows_ = 0;
};

}  // namespace vorna
