#include "game/ui/ModalPanel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/WorldObject.h"
#include "game/ui/VideoOverlay.h"

namespace vorna {

namespace {
WorldObject<std::vector<ModalPanel*>> all;
}

std::vector<ModalPanel*>& ModalPanel::All() {
    return *all;
}

void ModalPanel::Awake() {
    All().push_back(this);
}

void ModalPanel::OnDestroy() {
    std::erase(All(), this);
}

bool ModalPanel::AnyOpen() {
    return std::any_of(All().begin(), All().end(),
                       [](const ModalPanel* p) { return p->gameObject()->activeInHierarchy(); });
}

void ModalPanel::Close() {
    if (close)
        close();
    else
        gameObject()->SetActive(false);
}

void ModalPanel::Update() {
    if (!Input::GetKeyDown(Key::Back) || backClosedAt == Time::frameCount()) return;
    // A video over the panel takes the key first.
    if (VideoOverlay* v = VideoOverlay::Instance; v && v->Playing()) return;
    // One shown panel closes (they open one at a time; should two be shown, the one woken last).
    for (auto it = All().rbegin(); it != All().rend(); ++it)
        if ((*it)->gameObject()->activeInHierarchy()) {
            if (*it == this) {
                backClosedAt = Time::frameCount();
                Close();
            }
            return;
        }
}

}  // namespace vorna
