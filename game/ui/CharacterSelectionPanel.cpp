/*
 * Swaps the main canvas for a second one on which the player steps through the heroes.
 * ShowCharacterSelectionScene and CloseCharacterSelectionScene mirror each other over the main
 * canvas, the blur, the panel, the carousel model and the hero camera, so a step added to one
 * needs its counterpart in the other. Choose moves the shared CharacterSelection and then calls
 * Refresh, which reads everything it shows from there, the skill tree book and the saved records;
 * the panel keeps no index of its own.
 */
#include "game/ui/CharacterSelectionPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/CharacterSelection.h"
#include "game/player/PlayerController.h"
#include "game/save/SaveLoadManager.h"
#include "game/skills/SkillTreeBook.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/PanelControls.h"
#include "game/world/CameraController.h"

namespace vorna {

void CharacterSelectionPanel::Awake() {
    Instance = this;
}

void CharacterSelectionPanel::OnDestroy() {
    // Cleared only while it still points here, so a newer panel that has already taken the slot in
    // its Awake keeps it.
    if (Instance == this) Instance = nullptr;
}

void CharacterSelectionPanel::Start() {
    PanelControls::OnClick(openBtn, [this] { ShowCharacterSelectionScene(); });
    PanelControls::OnClick(closeBtn, [this] { CloseCharacterSelectionScene(); });
    PanelControls::OnClick(prevBtn, [this] { Choose(-1); });
    PanelControls::OnClick(nextBtn, [this] { Choose(1); });
    // Whatever closes the panel through its ModalPanel runs the same steps as the close button, so
    // the main canvas, the blur and the model are put back either way.
    if (GameObject* root = characterSelectionUI.Get())
        if (auto* modal = root->GetComponent<ModalPanel>())
            modal->close = [this] { CloseCharacterSelectionScene(); };
}

namespace {
// The main canvas keeps running (its manager hears every event); only its drawing stops.
void ShowCanvas(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get())
        if (auto* canvas = g->GetComponent<Canvas>()) canvas->SetEnabled(on);
}
}  // namespace

void CharacterSelectionPanel::ShowCharacterSelectionScene() {
    ShowCanvas(mainCanvas, false);
    if (CameraController* cam = CameraController::Instance) cam->EnableBlur();
    PanelControls::SetShown(characterSelectionUI, true);
    // The body's position is read after ShowInCarousel, so the camera is given the place where the
    // model stands once that call is done. Without a player or a body the panel still opens.
    if (PlayerController* player = PlayerController::ins) {
        player->ShowInCarousel(true);
        if (CameraController* cam = CameraController::Instance)
            if (GameObject* body = player->BodyPlayer()) cam->ShowHero(true, body->transform.position());
    }
    Refresh();
}

// Nothing is confirmed or undone here: Choose has already applied each step, so the hero shown
// last stays chosen.
void CharacterSelectionPanel::CloseCharacterSelectionScene() {
    ShowCanvas(mainCanvas, true);
    if (CameraController* cam = CameraController::Instance) cam->DisableBlur();
    PanelControls::SetShown(characterSelectionUI, false);
    if (PlayerController* player = PlayerController::ins) player->ShowInCarousel(false);
    if (CameraController* cam = CameraController::Instance) cam->ShowHero(false);
}

void CharacterSelectionPanel::Choose(int step) {
    CharacterSelection& carousel = CharacterSelection::Current();
    const int n = carousel.Count();
    // With one hero there is nowhere to go, and with none the % below would divide by zero.
    if (n <= 1) return;
    // In C++ % keeps the sign of its left side, so n is added before a second %. With 4 heroes, a
    // step of -1 from index 0 gives -1, then 3, and stays 3; a step of 1 from index 3 gives 0,
    // then 4, then 0.
    carousel.Select(((carousel.CurrentIndex() + step) % n + n) % n);
    Refresh();
}

void CharacterSelectionPanel::Refresh() {
    const CharacterSelection& carousel = CharacterSelection::Current();
    const int i = carousel.CurrentIndex();
    const std::string name = carousel.Name(i);
    PanelControls::SetText(nameText, name);
    const SkillTreeBook* book = SkillTreeBook::Of(scene());
    // Both the book and the hero's tree may be missing. `pictured` is true only when there is a
    // tree, so the icon below is not read through a null pointer; without a tree the square takes
    // the Secondary colour.
    const SkillTreeDesign* tree = book ? book->Find(name) : nullptr;
    const bool pictured = tree && !tree->playerIcon.empty();
    // The initial stands in only for a hero the data draws no portrait for.
    PanelControls::SetText(initialText, pictured ? "" : name.substr(0, 1));
    PanelControls::SetText(countText, std::to_string(i + 1) + " / " + std::to_string(carousel.Count()));
    if (Image* p = portrait.Get()) {
        // A portrait shows in its own colours; the plain square takes the hero's colour.
        p->sprite = pictured ? tree->playerIcon : "";
        p->color = pictured ? Color::White() : tree ? tree->color : UiStyle::Secondary;
    }
    // Each character keeps its own record; a new one starts at level 1.
    const auto record = SaveLoadManager::LoadPlayer(name);
    PanelControls::SetText(infoText, record ? "Level " + std::to_string(record->level) + "   Best " +
                                                  std::to_string(record->bestDistance)
                                            : "New hero");
    // The arrows are hidden in the same cases in which Choose returns without doing anything.
    PanelControls::SetShown(prevBtn, carousel.Count() > 1);
    PanelControls::SetShown(nextBtn, carousel.Count() > 1);
}

CharacterSelectionPanel* CharacterSelectionPanel::Build(Scene& s, GameObject* mainCanvas, Button* opener) {
    auto* panel = mainCanvas->AddComponent<CharacterSelectionPanel>();
    panel->mainCanvas = mainCanvas;
    panel->openBtn = opener;

    // Created on its own and not under the main canvas, whose drawing stops while this panel is
    // open.
    GameObject* root = s.CreateObject("CharacterSelectionUI");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 10;  // over the main canvas, whose widgets still take hits
    root->AddComponent<RectTransform>()->Stretch();
    // A light veil: the board and the chosen character stay in view, and no tap reaches them.
    AddPanel(root, Color(0.03f, 0.04f, 0.08f, 0.35f), true);
    root->AddComponent<UICast>();
    root->AddComponent<ModalPanel>();

    UiBuild::Label(s, "Heading", root, kTop, {0, 60}, {680, 80}, "Choose your hero", UiStyle::HeadingSize,
                   UiStyle::TextLight, Text::Align::Center, true);
    GameObject* card = UiBuild::Node(s, "Card", root, kTop, {0, 170}, {600, 300});
    AddCard(card);
    GameObject* icon = UiBuild::Node(s, "Portrait", card, kTopLeft, {30, 30}, {170, 170});
    panel->portrait = icon->AddComponent<Image>();
    panel->portrait->raycastTarget = false;
    panel->initialText =
        UiBuild::Label(s, "Initial", icon, kCentre, {0, 0}, {170, 170}, "", UiStyle::TitleSize - 20,
                       UiStyle::TextLight, Text::Align::Center, true);
    panel->nameText = UiBuild::Label(s, "Name", card, kTopLeft, {230, 40}, {350, 70}, "",
                                     UiStyle::HeadingSize - 4, UiStyle::TextLight, Text::Align::Left, true);
    panel->infoText = UiBuild::Label(s, "Info", card, kTopLeft, {230, 120}, {350, 44}, "",
                                     UiStyle::BodySize - 4, UiStyle::Gold, Text::Align::Left, false);
    panel->countText = UiBuild::Label(s, "Count", card, kTopLeft, {230, 170}, {350, 36}, "",
                                      UiStyle::CaptionSize, UiStyle::TextMuted, Text::Align::Left, true);
    UiBuild::Label(s, "Hint", card, kBottom, {0, -24}, {560, 40},
                   "Each hero has its own skills and progress.", UiStyle::CaptionSize, UiStyle::TextMuted,
                   Text::Align::Center, false);

    panel->prevBtn = MakeButton(s, "PrevBtn", root, {0, 0.5f}, {24, 0}, {120, 160}, "\u25C0",
                                UiStyle::Secondary, UiStyle::HeadingSize);
    panel->nextBtn = MakeButton(s, "NextBtn", root, {1, 0.5f}, {-24, 0}, {120, 160}, "\u25B6",
                                UiStyle::Secondary, UiStyle::HeadingSize);
    panel->closeBtn = MakeButton(s, "DoneBtn", root, kBottom, {0, -40}, {380, 110}, "DONE", UiStyle::Primary,
                                 UiStyle::ButtonSize - 6);
    panel->characterSelectionUI = root;
    // Hidden from the start, while the behaviour sits on the main canvas's object. Its Start can
    // therefore still connect the open button, which is only stored here.
    root->SetActive(false);
    return panel;
}

}  // namespace vorna
