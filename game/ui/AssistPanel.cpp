/*
 * Edits a working copy of the assist options, one switch per row. Open loads the copy and shows
 * the panel, Toggle changes one field, saves the whole copy and redraws, and Close reloads the
 * scene if a switch was pressed in between. Refresh takes both the value text and the button's
 * colour from ValueText, so the two cannot disagree. Build creates the objects and ties each
 * switch to its Row by index; the row texts, switches and values all share that order.
 */
#include "game/ui/AssistPanel.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiStyle.h"

namespace vorna {
namespace {

struct RowText {
    const char* name;
    const char* hint;
};
// Indexed by Row, so the order must follow the enum. The size is fixed by kRows: an option added
// there without an entry here would still compile and leave null pointers for Build to read.
constexpr std::array<RowText, AssistPanel::kRows> kRowTexts{{
    {"Calm drain", "Health drains slower"},
    {"Reduced motion", "No shake, flashes or flips"},
    {"Shape-coded hazards", "A sign on every trap and target"},
    {"Fair rows", "Always a safe hop forward"},
    {"Bigger text", "Larger play display and panels"},
}};

}  // namespace

bool AssistPanel::IsOpen() const {
    return panel && panel->activeSelf();
}

void AssistPanel::Open() {
    chosen_ = AssistOptions::Load();
    changed_ = false;
    Refresh();
    if (panel) panel->SetActive(true);
}

void AssistPanel::Close() {
    if (panel) panel->SetActive(false);
    // Shape marks and text sizes are built with the scene: a rebuilt start screen has them all.
    if (changed_) scene().LoadScene(scene().name());
    changed_ = false;
}

// changed_ records a press, not a difference: flipping a switch twice restores the option, but
// closing still reloads the scene.
void AssistPanel::Toggle(Row row) {
    switch (row) {
        case Drain:
            chosen_.drainPercent = AssistOptions::NextDrain(chosen_.drainPercent);
            break;
        case Motion:
            chosen_.reducedMotion = !chosen_.reducedMotion;
            break;
        case Shapes:
            chosen_.shapeMarks = !chosen_.shapeMarks;
            break;
        case Fair:
            chosen_.fairRows = !chosen_.fairRows;
            break;
        case BiggerText:
            chosen_.biggerText = !chosen_.biggerText;
            break;
        case kRows:
            return;
    }
    chosen_.Save();
    changed_ = true;
    Refresh();
}

// Only the drain writes to `buffer`; the other rows return literals. The result may therefore
// point into the caller's array and lasts no longer than it does.
const char* AssistPanel::ValueText(const AssistOptions& o, Row row, char (&buffer)[16]) {
    bool on = false;
    switch (row) {
        case Drain:
            std::snprintf(buffer, sizeof buffer, "%d %%", int(o.drainPercent));
            return buffer;
        case Motion:
            on = o.reducedMotion;
            break;
        case Shapes:
            on = o.shapeMarks;
            break;
        case Fair:
            on = o.fairRows;
            break;
        case BiggerText:
            on = o.biggerText;
            break;
        case kRows:
            break;
    }
    return on ? "ON" : "OFF";
}

void AssistPanel::Refresh() {
    const AssistOptions off{};
    for (int i = 0; i < kRows; ++i) {
        const Row row = Row(i);
        char buffer[16], offBuffer[16];
        // Held as a string so that the != below compares characters; two plain pointers would
        // compare addresses. An option counts as on when its text differs from the default's: with
        // a default of 100, a drain of 70 gives "70 %" against "100 %" and the Primary colour.
        const std::string shown = ValueText(chosen_, row, buffer);
        if (Text* t = values[std::size_t(i)].Get()) t->text = shown;
        const bool on = shown != ValueText(off, row, offBuffer);
        if (Button* b = switches[std::size_t(i)].Get()) b->color = on ? UiStyle::Primary : UiStyle::Secondary;
    }
}

void AssistPanel::ScaleTexts(GameObject& root, float factor) {
    std::vector<Text*> texts;
    root.GetComponentsInChildren(texts, true);
    // Each text grows as far as it still takes no more room than at its own size; the renderer
    // fits it to the words it shows at the time.
    for (Text* t : texts) {
        // Must be taken before the size grows: 30 with a factor of 1.5 gives a least size of 30
        // and a size of 45. A second call would start from 45, so scale each text once.
        t->minFontSize = t->fontSize;
        t->fontSize *= factor;
    }
}

AssistPanel* AssistPanel::Build(Scene& s, GameObject* canvas, GameObject* settingsCard) {
    GameObject* root = UiBuild::Node(s, "AssistPanelManager", canvas, kTop, {0, 0}, {0, 0});
    auto* ap = root->AddComponent<AssistPanel>();

    // Opened from the settings, below the sound and music switches.
    Button* open = PlainButton(s, "AssistBtn", settingsCard, kTop, {0, 380}, {480, 90}, UiStyle::Pill);
    UiBuild::AddText(UiBuild::FullScreen(s, "Label", open->gameObject()), "ASSIST OPTIONS",
                     UiStyle::CaptionSize + 2, UiStyle::TextLight, Text::Align::Center, true);
    open->onClick.Subscribe([ap] { ap->Open(); });
    ap->openBtn = open;

    GameObject* card = MakeModal(s, "AssistPanel", canvas, {640, 900}, "Assist options");
    // The card's parent is the whole modal, and that is what Open and Close switch.
    GameObject* panel = card->parent();
    UiBuild::Label(s, "Sub", card, kTop, {0, 104}, {600, 36}, "Runs with any option on are marked assisted.",
                   UiStyle::CaptionSize, UiStyle::TextMuted);
    // Rows are 122 apart and 108 high, leaving gaps of 14. The fifth starts at 160 + 4 * 122 = 648
    // and ends at 756, above DONE at 790; a sixth would end at 878 and cover it.
    for (int i = 0; i < kRows; ++i) {
        Button* sw = PlainButton(s, std::string("Switch") + kRowTexts[std::size_t(i)].name, card, kTop,
                                 {0, 160 + 122 * float(i)}, {580, 108}, UiStyle::Secondary);
        GameObject* o = sw->gameObject();
        UiBuild::Label(s, "Name", o, kLeft, {24, -16}, {400, 44}, kRowTexts[std::size_t(i)].name,
                       UiStyle::BodySize - 4, UiStyle::TextLight, Text::Align::Left, true);
        UiBuild::Label(s, "Hint", o, kLeft, {24, 24}, {420, 32}, kRowTexts[std::size_t(i)].hint,
                       UiStyle::CaptionSize, UiStyle::TextLight, Text::Align::Left);
        ap->values[std::size_t(i)] =
            UiBuild::Label(s, "Value", o, kRight, {-24, 0}, {160, 56}, "OFF", UiStyle::BodySize + 2,
                           UiStyle::TextLight, Text::Align::Right, true);
        sw->onClick.Subscribe([ap, i] { ap->Toggle(Row(i)); });
        ap->switches[std::size_t(i)] = sw;
    }
    Button* close = PlainButton(s, "AssistCloseBtn", card, kTop, {0, 790}, {320, 88}, UiStyle::Primary);
    UiBuild::AddText(UiBuild::FullScreen(s, "Label", close->gameObject()), "DONE", UiStyle::ButtonSize - 8,
                     UiStyle::TextLight, Text::Align::Center, true);
    close->onClick.Subscribe([ap] { ap->Close(); });
    ap->closeBtn = close;
    ap->panel = panel;
    return ap;
}

}  // namespace vorna
