/*
 * Hands the TemplateFactory one function for each behaviour name. The function adds the component
 * to the object, reads the scene's values into its fields through a ValueReader, with the allowed
 * range given beside each field, and calls Finish last. ScoreManager and UICast take no values.
 */
#include "game/player/PlayerCatalog.h"

#include "engine/GameObject.h"
#include "game/core/TemplateFactory.h"
#include "game/core/ValueReader.h"
#include "game/player/CoinManager.h"
#include "game/player/PlayerController.h"
#include "game/player/ScoreManager.h"
#include "game/player/UICast.h"

namespace vorna {

namespace {
using nlohmann::json;
}

void PlayerCatalog::RegisterBehaviours() {
    TemplateFactory::Register(
        "PlayerController",
        [](GameObject& o, const json& values, const std::string& file, const std::string& path) {
            ValueReader r(values, file, path);
            auto* c = o.AddComponent<PlayerController>();
            r.Float("jumpHeight", c->jumpHeight, 0.0f, 100.0f);
            // The hops divide by it: it must be above 0.
            r.Float("timeJump", c->timeJump, 0.01f, 60.0f);
            r.Int("acrobaticIndex", c->acrobaticIndex, 0, 100);
            // PlayerController's Start replaces this with 350 / timeJump × acrobaticIndex: a
            // timeJump of 0.35 and an index of 1 give 1000.
            r.Float("rotateSpeed", c->rotateSpeed, -1e6f, 1e6f);
            r.Finish();
        },
        true);
    TemplateFactory::Register(
        "ScoreManager",
        [](GameObject& o, const json& values, const std::string& file, const std::string& path) {
            ValueReader r(values, file, path);
            o.AddComponent<ScoreManager>();
            r.Finish();
        },
        true);
    TemplateFactory::Register(
        "CoinManager",
        [](GameObject& o, const json& values, const std::string& file, const std::string& path) {
            ValueReader r(values, file, path);
            auto* c = o.AddComponent<CoinManager>();
            // Set once the component exists, which works because CoinManager reads it in Load and
            // not in Awake. It counts only while the prefs hold no balance.
            r.Int("initialCoins", c->initialCoins, 0, INT32_MAX);
            r.Finish();
        },
        true);
    TemplateFactory::Register(
        "UICast", [](GameObject& o, const json& values, const std::string& file, const std::string& path) {
            ValueReader r(values, file, path);
            o.AddComponent<UICast>();
            r.Finish();
        });
}

}  // namespace vorna
