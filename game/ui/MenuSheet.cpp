/*
 * Builds an empty menu window with its opening and closing buttons, which AddRow then fills from
 * the top down. Build has to come first, as AddRow hangs its rows on the card it stores. Start
 * wires the buttons afterwards, and Show and Hide only switch visibility, so the rows persist from
 * one opening to the next.
 */
#include "game/ui/MenuSheet.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "game/ui/DailyPanel.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/PanelControls.h"
#include "game/ui/UiParts.h"

namespace vorna {

void MenuSheet::Awake() {
    Instance = this;
}

void MenuSheet::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MenuSheet::Start() {
    PanelControls::OnClick(openBtn, [this] { Show(); });
    PanelControls::OnClick(closeBtn, [this] { Hide(); });
    PanelControls::OnClick(pasteBtn, [] { DailyPanel::WatchRequested.Raise(); });
    // Closing by way of the modal then goes through Hide too, the same path as the button.
    if (GameObject* root = sheetUI.Get())
        if (auto* modal = root->GetComponent<ModalPanel>()) modal->close = [this] { Hide(); };
}

void MenuSheet::Show() {
    // A pasted code plays in the window only, where the daily run's controls are installed.
    PanelControls::SetShown(pasteBtn, DailyPanel::Instance != nullptr);
    PanelControls::SetShown(sheetUI, true);
}

void MenuSheet::Hide() {
    PanelControls::SetShown(sheetUI, false);
}

// Rows start at 120 + n * 120 and are 104 high, so the fourth ends at 480 + 104 = 584. The close
// button's top edge lies at 760 - 36 - 90 = 634, and a fifth row would reach 704. A row that is
// hidden later keeps its place.
Button* MenuSheet::AddRow(Scene& s, const std::string& name, const char* sprite, const std::string& label) {
    Button* b = PlainButton(s, name, card_, kTop, {0, kRowsTop + float(rows_++) * kRowStep},
                            {500, kRowHeight}, UiStyle::Secondary);
    if (sprite) SpriteImage(UiBuild::Node(s, "Icon", b->gameObject(), kLeft, {22, 0}, {64, 64}), sprite);
    UiBuild::Label(s, "Label", b->gameObject(), kLeft, {108, 0}, {370, 60}, label, UiStyle::ButtonSize - 8,
                   UiStyle::TextLight, Text::Align::Left, true);
    // Closed first, so the panel the row opens stands alone.
    b->onClick.Subscribe([this] { Hide(); });
    return b;
}

MenuSheet* MenuSheet::Build(Scene& s, GameObject* canvas, GameObject* menuRow) {
    auto* sheet = canvas->AddComponent<MenuSheet>();
    Button* open = MakeButton(s, "MenuBtn", menuRow, kTopLeft, {0, 0},
                              {PanelControls::kMenuSize, PanelControls::kMenuSize}, "", UiStyle::Secondary);
    UiBuild::Label(s, "Icon", open->gameObject(), kTop, {0, 0}, {PanelControls::kMenuSize, 58}, "\u2630", 48,
                   UiStyle::TextLight);
    UiBuild::Label(s, "Caption", open->gameObject(), kBottom, {0, -6}, {PanelControls::kMenuSize, 30}, "MENU",
                   UiStyle::CaptionSize, UiStyle::TextLight, Text::Align::Center, true);
    sheet->openBtn = open;

    GameObject* card = MakeModal(s, "MenuSheetUI", canvas, {580, 760}, "Menu");
    card->parent()->AddComponent<ModalPanel>();
    // MakeModal returns the inner card, whose parent is the window that Show and Hide switch.
    sheet->sheetUI = card->parent();
    sheet->card_ = card;
    sheet->closeBtn = MakeButton(s, "CloseBtn", card, kBottom, {0, -36}, {260, 90}, "CLOSE",
                                 UiStyle::Secondary, UiStyle::BodySize);
    return sheet;
}

}  // namespace vorna
