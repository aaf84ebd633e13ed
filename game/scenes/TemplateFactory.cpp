/*
 * Keeps the adders in a map built on first use, so even a registration made during static
 * initialisation finds it ready; registering a type again replaces its adder.
 */
#include "game/scenes/TemplateFactory.h"

namespace vorna {

std::map<std::string, TemplateFactory::Adder>& TemplateFactory::All() {
    static std::map<std::string, Adder> adders;
    return adders;
}

void TemplateFactory::Register(const std::string& type, Adder adder) { All()[type] = std::move(adder); }

const TemplateFactory::Adder* TemplateFactory::Find(const std::string& type) {
    auto it = All().find(type);
    return it == All().end() ? nullptr : &it->second;
}

}  // namespace vorna
