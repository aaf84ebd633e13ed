#include "game/player/DefaultCharacterSelection.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/CharacterRecord.h"
#include "game/skills/SkillTreeController.h"

namespace vorna {

DefaultCharacterSelection::DefaultCharacterSelection() {
    Add("Knight", BuiltInModel("Knight", "knight"));
}

const Prefab* DefaultCharacterSelection::Model(int i) const {
    if (i < 0 || i >= Count()) return nullptr;
    return &entries_[std::size_t(i)].model;
}

std::string DefaultCharacterSelection::Name(int i) const {
    if (i < 0 || i >= Count()) return {};
    return entries_[std::size_t(i)].name;
}

void DefaultCharacterSelection::Select(int i) {
    if (i < 0 || i >= Count() || i == current_) return;
    current_ = i;
    if (CharacterChanged.HasSubscribers()) CharacterChanged.Raise(i);
}

void DefaultCharacterSelection::Add(std::string name, Prefab model) {
    const int index = Count();
    // Every model carries its record, whatever the data's builder put on it.
    auto build = std::move(model.build);
    model.build = [build, index, name](GameObject& root) {
        if (build) build(root);
        CharacterRecord* record = root.GetComponent<CharacterRecord>();
        if (!record) record = root.AddComponent<CharacterRecord>();
        record->index = index;
        record->name = name;
    };
    entries_.push_back({std::move(name), std::move(model)});
}

void DefaultCharacterSelection::Clear() {
    entries_.clear();
    current_ = 0;
}

Prefab DefaultCharacterSelection::BuiltInModel(const std::string& name, const std::string& modelName) {
    return Prefab{name, [modelName](GameObject& root) {
                      root.tag = "Body";
                      root.AddComponent<MeshRenderer>()->model = modelName;
                      root.AddComponent<Animator>();
                      // The skill tree lives on the model's first child.
                      GameObject* tree = root.scene().CreateObject("SkillTree", &root);
                      tree->AddComponent<SkillTreeController>();
                  }};
}

}  // namespace vorna
