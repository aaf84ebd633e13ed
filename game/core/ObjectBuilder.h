#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/ObjectDescription.h"

namespace vorna {

class GameObject;

// Builds a checked object description onto an object: tag, transform, model, collider, render
// data, children, and the components the subsystems registered with the TemplateFactory.
class ObjectBuilder {
public:
    /// Throws DataError for a component value its adder refuses.
    static void Build(GameObject& root, const ObjectDescription& def);
    static void BuildInto(GameObject& root, const nlohmann::json& v, const std::string& file,
                          const std::string& path);
};

}  // namespace vorna
