#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/WorldSlot.h"

namespace vorna {

class Button;
class GameObject;
class Image;
class Scene;
class Text;

// The character carousel's panel: a canvas of its own over the scene, with the current
// character's portrait, name and progress, arrows that choose the previous or next character
// (the model on the board changes at once) and a close control. While it is open the main
// canvas is hidden and the camera is asked to blur.
class CharacterSelectionPanel : public Behaviour {
public:
    static inline WorldSlot<CharacterSelectionPanel*> Instance;
    Ref<GameObject> characterSelectionUI, mainCanvas;
    Ref<Button> openBtn, prevBtn, nextBtn, closeBtn;
    Ref<Text> nameText, infoText, countText, initialText;
    Ref<Image> portrait;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowCharacterSelectionScene();
    void CloseCharacterSelectionScene();
    /// Chooses the character `step` places further round the carousel.
    void Choose(int step);

    /// Builds the panel's canvas (hidden) and puts the behaviour on `mainCanvas`.
    static CharacterSelectionPanel* Build(Scene& s, GameObject* mainCanvas, Button* opener);

private:
    void Refresh();
};

}  // namespace vorna
