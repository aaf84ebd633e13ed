#include "game/flow/FlowCatalog.h"

#include <optional>
#include <string_view>

#include "engine/GameObject.h"
#include "game/flow/PoolReturner.h"
#include "game/core/TemplateFactory.h"
#include "game/core/ValueReader.h"

namespace vorna {

namespace {

std::optional<PoolReturner::Kind> ParseReturnerKind(std::string_view name) {
    if (name == "None") return PoolReturner::Kind::None;
    if (name == "Enemy") return PoolReturner::Kind::Enemy;
    if (name == "Ground") return PoolReturner::Kind::Ground;
    if (name == "Power") return PoolReturner::Kind::Power;
    return std::nullopt;
}

}  // namespace

void FlowCatalog::RegisterBehaviours() {
    // A plain pooled object that goes back once passed; "kind" names the counter it lowers.
    TemplateFactory::Register("PoolReturner", [](GameObject& o, const nlohmann::json& values,
                                                 const std::string& file, const std::string& path) {
        ValueReader r(values, file, path);
        auto* c = o.AddComponent<PoolReturner>();
        r.Enum("kind", c->kind, &ParseReturnerKind);
        r.Float("distance", c->distance, 0.0f, 10000.0f);
        r.Finish();
    });
}

}  // namespace vorna
