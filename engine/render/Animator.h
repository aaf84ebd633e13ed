#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace vorna {

// Animation parameters: integers and triggers by name. The front end poses models from them.
class Animator : public Component {
public:
    void SetInteger(std::string_view name, int value) { Param(name).second = value; }
    int GetInteger(std::string_view name) const {
        for (const auto& p : ints_)
            if (p.first == name) return p.second;
        return 0;
    }
    void SetTrigger(std::string_view name) { Param(name, true).second = 1; }
    void ResetTrigger(std::string_view name) { Param(name, true).second = 0; }
    /// True once per SetTrigger (the front end consumes it).
    bool ConsumeTrigger(std::string_view name) {
        auto& s = Param(name, true);
        bool set = s.second != 0;
        s.second = 0;
        return set;
    }
    float speed = 1;

private:
    std::pair<std::string, int>& Param(std::string_view name, bool trigger = false) {
        auto& list = trigger ? triggers_ : ints_;
        for (auto& p : list)
            if (p.first == name) return p;
        list.emplace_back(std::string(name), 0);
        return list.back();
    }
    std::vector<std::pair<std::string, int>> ints_, triggers_;
};

}  // namespace vorna
