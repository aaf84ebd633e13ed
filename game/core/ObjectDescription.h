#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace vorna {

// An object description of the scene data (a template or a scene object), checked at start-up,
// with where it stands for messages.
struct ObjectDescription {
    std::shared_ptr<const nlohmann::json> json;
    std::string file, path;
    std::string name;
};

}  // namespace vorna
