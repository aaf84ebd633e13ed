#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/WorldEvent.h"
#include "engine/WorldSlot.h"

namespace vorna {

class Scene;
class Text;

// The daily run's controls on a canvas of their own over the main screens: on the start screen
// a DAILY RUN button that shows the day's loadout and a note under it (the menu plays a pasted code); at
// the end of a daily run (or of a watched one) the code and what became of it. The front end
// adds it to windowed play only; it reads the game and never changes it.
class DailyPanel : public Behaviour {
public:
    static inline WorldSlot<DailyPanel*> Instance;
    /// Raised when DAILY is pressed.
    static inline WorldEvent<> PlayRequested;
    /// Raised when the pasted-code button is pressed.
    static inline WorldEvent<> WatchRequested;

    /// Adds the panel to a loaded main scene.
    static DailyPanel& Install(Scene& scene);

    /// Shows `title` and the wrapped `body` (a code, or why one was refused) until the next start
    /// screen, cut to the lines the card holds.
    void Show(const std::string& title, const std::string& body);
    /// The start screen's line under the buttons (e.g. why a pasted code was refused).
    void SetNote(const std::string& note);
    /// Shows or hides the result card over the game-over board, in place of its grade and replay
    /// control (each frame follows the state: shown on a daily run's results, under no panel).
    void ShowResultCard(bool shown);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    Ref<GameObject> startControls;
    Ref<GameObject> resultCard;
    Text* loadoutText = nullptr;
    Text* noteText = nullptr;
    Text* titleText = nullptr;
    Text* bodyText = nullptr;
    /// The whole body; the card shows as many of its lines as fit (a code runs to thousands of
    /// characters, and the full one is on the clipboard).
    std::string body;

private:
    bool prepared_ = false;  // the start screen's texts are filled in
    bool showing_ = false;
};

}  // namespace vorna
