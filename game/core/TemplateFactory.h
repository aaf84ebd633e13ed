#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vorna {

class GameObject;

// Builds behaviours named in the scene data. Each subsystem registers the behaviours it owns;
// the scene builder looks them up by the "type" of a template's component entry.
class TemplateFactory {
public:
    /// Adds the component to `object` and applies `values` (its tuning fields). `path` is where
    /// the entry stands in `file`, for DataError messages.
    using Adder = std::function<void(GameObject& object, const nlohmann::json& values,
                                     const std::string& file, const std::string& path)>;

    /// `singleInstance`: the behaviour is a manager of which a scene holds one, so the data
    /// check refuses a second one and any in a template.
    static void Register(const std::string& type, Adder adder, bool singleInstance = false);
    /// The adder of a type, or nullptr.
    static const Adder* Find(const std::string& type);
    static bool IsSingleInstance(std::string_view type);
    static std::map<std::string, Adder>& All();
};

}  // namespace vorna
