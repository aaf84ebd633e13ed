/*
 * Keeps two tables keyed by type name, the adders and the set of single-instance types, which
 * Register updates together and the lookups read.
 */
#include "game/core/TemplateFactory.h"

namespace vorna {

// Built on first use, so a registration made during static initialisation finds it ready.
std::map<std::string, TemplateFactory::Adder>& TemplateFactory::All() {
    static std::map<std::string, Adder> adders;
    return adders;
}

namespace {
std::set<std::string, std::less<>>& SingleInstances() {
    static std::set<std::string, std::less<>> types;
    return types;
}
}  // namespace

void TemplateFactory::Register(const std::string& type, Adder adder, bool singleInstance) {
    All()[type] = std::move(adder);
    // Registering a type again replaces its adder, so an earlier mark must go too.
    if (singleInstance)
        SingleInstances().insert(type);
    else
        SingleInstances().erase(type);
}

bool TemplateFactory::IsSingleInstance(std::string_view type) {
    return SingleInstances().count(type) != 0;
}

const TemplateFactory::Adder* TemplateFactory::Find(const std::string& type) {
    auto it = All().find(type);
    return it == All().end() ? nullptr : &it->second;
}

}  // namespace vorna
