#pragma once
// The main scene as assets/ builds it, drawn by the real front end, on its start screen.
#include <vector>

#include "RenderFixture.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/SimulatedAdService.h"
#include "game/scenes/SceneCatalog.h"
#include "game/ui/CharacterSelectionPanel.h"

namespace vorna {

class MainSceneRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Log::SetEcho(false);
        SceneCatalog::RegisterAll();
        scene->LoadSceneNow("Main");
        for (int i = 0; i < 3; ++i) fe().RunFrame(*scene, kStep);
    }
    /// Frames enough for a panel just opened to finish coming in.
    void Settle() {
        for (int i = 0; i < 20; ++i) fe().RunFrame(*scene, kStep);
    }
    void TearDown() override {
        for (const auto& o : scene->Objects())
            if (o && o->name == "CharacterSelectionUI" && o->activeSelf())
                CharacterSelectionPanel::Instance->CloseCharacterSelectionScene();
        Input::Pending().screen = {720, 1280};
        RenderFixture::TearDown();
    }
};

/// The texts under `o` that show: active, not empty, not see-through.
inline void CollectShownTexts(GameObject* o, std::vector<Text*>& out) {
    if (!o->activeInHierarchy()) return;
    if (Text* t = o->GetComponent<Text>(); t && !t->text.empty() && t->color.a > 0.05f) out.push_back(t);
    for (GameObject* c : o->children()) CollectShownTexts(c, out);
}

}  // namespace vorna
