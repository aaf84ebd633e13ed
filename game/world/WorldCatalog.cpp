/*
 * Ties the text names of the world's behaviours to functions that build them from JSON. Each
 * registered function gets an object, the JSON values and the file and path they came from; it
 * wraps the values in its own ValueReader, adds one component, reads the fields straight into it
 * and ends with Finish. The Read helpers follow the class hierarchy, so a derived type reads its
 * base's fields first. No state is kept here between calls.
 */
#include "game/world/WorldCatalog.h"

#include "engine/GameObject.h"
#include "game/core/PoolTypeNames.h"
#include "game/core/TemplateFactory.h"
#include "game/core/ValueReader.h"
#include "game/world/BuffPackController.h"
#include "game/world/CoinController.h"
#include "game/world/CoinPowerController.h"
#include "game/world/CollectObjectController.h"
#include "game/world/FixedObjectController.h"
#include "game/world/GroundController.h"
#include "game/world/HealthPowerController.h"
#include "game/world/ManaPowerController.h"
#include "game/world/MoveVerGroundController.h"
#include "game/world/SandyPitController.h"
#include "game/world/ShieldPowerController.h"
#include "game/world/SlowBleedPower.h"
#include "game/world/SquareGroundController.h"

namespace vorna {
namespace {

using nlohmann::json;

// Takes the base class by reference, so the same code fills the fixed part of every type derived
// from it.
void ReadFixed(ValueReader& r, FixedObjectController& c) {
    r.String("body", c.bodyPath);
}

// Serves types whose only value is the body path. T must derive from FixedObjectController, or the
// ReadFixed call does not compile.
template <class T>
void AddFixed(GameObject& o, const json& values, const std::string& file, const std::string& path) {
    ValueReader r(values, file, path);
    auto* c = o.AddComponent<T>();
    ReadFixed(r, *c);
    r.Finish();
}

// Reads body first through ReadFixed, then the three collectable fields. It leaves Finish to the
// caller, which may have more fields to read.
void ReadCollect(ValueReader& r, CollectObjectController& c) {
    ReadFixed(r, c);
    r.Enum("typePower", c.typePower, &ParsePoolTypeName<PowerUp>);
    r.String("powerIcon", c.powerIcon);
    // The bounds are symmetric about zero, so negative speeds and a standstill are both in range.
    r.Int("speedRotate", c.speedRotate, -36000, 36000);
}

// A power-up: the collectable's values, then its own ones.
template <class T>
void AddPowerUp(GameObject& o, const json& values, const std::string& file, const std::string& path,
                void (*own)(ValueReader&, T&)) {
    ValueReader r(values, file, path);
    auto* c = o.AddComponent<T>();
    ReadCollect(r, *c);
    // A null own means the type adds no fields to those of a collectable.
    if (own) own(r, *c);
    // Finish has to stay after own, so that the type's extra fields are read by then.
    r.Finish();
}

}  // namespace

void WorldCatalog::RegisterBehaviours() {
    // No fields are read for this tile, yet the reader is still made and finished like the others.
    TemplateFactory::Register("SquareGroundController", [](GameObject& o, const json& values,
                                                           const std::string& file, const std::string& path) {
        ValueReader r(values, file, path);
        o.AddComponent<SquareGroundController>();
        r.Finish();
    });
    // The template instance already has the signature the factory takes, so no lambda is needed.
    TemplateFactory::Register("FixedObjectController", AddFixed<FixedObjectController>);
    TemplateFactory::Register("GroundController", AddFixed<GroundController>);
    TemplateFactory::Register(
        "MoveVerGroundController",
        [](GameObject& o, const json& values, const std::string& file, const std::string& path) {
            ValueReader r(values, file, path);
            auto* c = o.AddComponent<MoveVerGroundController>();
            // This type reads its own path and not body, because it does not go through ReadFixed.
            r.String("HazardObject", c->HazardObjectPath);
            r.Float("maxHeight", c->maxHeight, 0.0f, 100.0f);
            r.Float("timeWait", c->timeWait, 0.0f, 3600.0f);
            // Unlike timeWait, the lower bound is above zero: a wait of 0 is in range, a move of 0
            // is not.
            r.Float("timeMove", c->timeMove, 0.001f, 3600.0f);
            r.Finish();
        });
    TemplateFactory::Register("SandyPitController", [](GameObject& o, const json& values,
                                                       const std::string& file, const std::string& path) {
        ValueReader r(values, file, path);
        auto* c = o.AddComponent<SandyPitController>();
        r.Float("timeKill", c->timeKill, 0.0f, 3600.0f);
        r.Finish();
    });
    TemplateFactory::Register("CoinController", [](GameObject& o, const json& values, const std::string& file,
                                                   const std::string& path) {
        ValueReader r(values, file, path);
        o.AddComponent<CoinController>();
        r.Finish();
    });
    TemplateFactory::Register(
        "CollectObjectController",
        [](GameObject& o, const json& values, const std::string& file, const std::string& path) {
            ValueReader r(values, file, path);
            auto* c = o.AddComponent<CollectObjectController>();
            ReadCollect(r, *c);
            r.Finish();
        });
    TemplateFactory::Register("HealthPowerController", [](GameObject& o, const json& values,
                                                          const std::string& file, const std::string& path) {
        AddPowerUp<HealthPowerController>(o, values, file, path, nullptr);
    });
    TemplateFactory::Register("ManaPowerController", [](GameObject& o, const json& values,
                                                        const std::string& file, const std::string& path) {
        AddPowerUp<ManaPowerController>(o, values, file, path, nullptr);
    });
    TemplateFactory::Register("ShieldPowerController", [](GameObject& o, const json& values,
                                                          const std::string& file, const std::string& path) {
        AddPowerUp<ShieldPowerController>(o, values, file, path, nullptr);
    });
    TemplateFactory::Register("CoinPowerController", [](GameObject& o, const json& values,
                                                        const std::string& file, const std::string& path) {
        // The plus turns the lambda into the plain function pointer AddPowerUp takes, which works
        // only while it captures nothing.
        AddPowerUp<CoinPowerController>(
            o, values, file, path, +[](ValueReader& r, CoinPowerController& c) {
                r.Float("timeActive", c.timeActive, 0.0f, 3600.0f);
                // The lower bound of 1 keeps zero and negative multipliers out of range.
                r.Int("multIndex", c.multIndex, 1, 1000);
            });
    });
    TemplateFactory::Register("SlowBleedPower", [](GameObject& o, const json& values, const std::string& file,
                                                   const std::string& path) {
        AddPowerUp<SlowBleedPower>(
            o, values, file, path, +[](ValueReader& r, SlowBleedPower& c) {
                r.Float("timeActive", c.timeActive, 0.0f, 3600.0f);
                // Values above 1 are in range too: the default 0.5 halves the drain, while 2 would
                // double it.
                r.Float("slowIndex", c.slowIndex, 0.0f, 100.0f);
            });
    });
    TemplateFactory::Register("BuffPackController", [](GameObject& o, const json& values,
                                                       const std::string& file, const std::string& path) {
        ValueReader r(values, file, path);
        auto* c = o.AddComponent<BuffPackController>();
        // The buff kind has its own parser, not the ParsePoolTypeName used for typePower, and none
        // of the collectable fields are read here.
        r.Enum("Type", c->Type, &ParseTypeBuff);
        r.Bool("isShowText", c->isShowText);
        r.Finish();
    });
}

}  // namespace vorna
