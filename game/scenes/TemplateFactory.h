#pragma once
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace vorna {

class GameObject;

// Builds behaviours named in the scene data. Each subsystem registers the behaviours it owns;
// the scene builder looks them up by the "type" of a template's component entry.
class TemplateFactory {
public:
    /// Adds the component to `object` and applies `values` (its tuning fields). `path` is where
    /// the entry stands in `file`, for DataError messages.
    using Adder = std::function<void(GameObject& object, const nlohmann::json& values, const std::string& file,
                                     const std::string& path)>;

    static void Register(const std::string& type, Adder adder);
    /// The adder of a type, or nullptr.
    static const Adder* Find(const std::string& type);
    static std::map<std::string, Adder>& All();
};

}  // namespace vorna
