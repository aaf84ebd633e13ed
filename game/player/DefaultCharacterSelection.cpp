/*
 * Keeps the characters in memory and remembers the chosen one by name in the prefs. The list
 * begins with one built-in entry; UseRoster replaces it when the skill tree designs bring another
 * roster, then looks up the saved name to restore the choice. Add wraps each model's build
 * function so that the built object carries its index and name. Select raises CharacterChanged,
 * while UseRoster and Clear move the current index without an event.
 */
#include "game/player/DefaultCharacterSelection.h"

#include <cctype>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/WorldObject.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/CharacterRecord.h"
#include "game/player/PlayerSkillTree.h"

namespace vorna {

DefaultCharacterSelection::DefaultCharacterSelection() {
    Add("Knight", BuiltInModel("Knight", "knight"));
}

const Prefab* DefaultCharacterSelection::Model(int i) const {
    if (i < 0 || i >= Count()) return nullptr;
    // This points into entries_, so a pointer kept across a later Add or Clear may dangle.
    return &entries_[std::size_t(i)].model;
}

std::string DefaultCharacterSelection::Name(int i) const {
    if (i < 0 || i >= Count()) return {};
    return entries_[std::size_t(i)].name;
}

void DefaultCharacterSelection::Select(int i) {
    if (i < 0 || i >= Count()) return;
    // Kept even when it is the current one: the prefs may be another set (a sandboxed run's).
    const std::string& name = entries_[std::size_t(i)].name;
    if (Prefs::GetString(kChoicePref, "") != name) Prefs::SetString(kChoicePref, name);
    if (i == current_) return;
    // Set before the event, so a handler that asks for CurrentModel() already gets the new
    // character.
    current_ = i;
    if (CharacterChanged.HasSubscribers()) CharacterChanged.Raise(i);
}

void DefaultCharacterSelection::Add(std::string name, Prefab model) {
    // The place the entry is about to take: the third character added gets index 2.
    const int index = Count();
    // Every model carries its record, whatever the data's builder put on it.
    auto build = std::move(model.build);
    // The lambda holds its own copies, because name is moved into the entry below.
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
    models_.clear();
    current_ = 0;
}

namespace {
WorldObject<DefaultCharacterSelection> shared;
}

DefaultCharacterSelection& DefaultCharacterSelection::Shared() {
    return *shared;
}

void DefaultCharacterSelection::UseRoster(const std::vector<SkillTreeDesign>& trees) {
    std::vector<std::string> names, models;
    for (const SkillTreeDesign& t : trees) {
        // A design without a model name uses its character name in lower case: "Knight" gives
        // "knight".
        std::string model = t.model;
        if (model.empty())
            for (char c : t.character) model += char(std::tolower(static_cast<unsigned char>(c)));
        names.push_back(t.character);
        models.push_back(std::move(model));
    }
    // models_ stays empty until a roster is applied, so the first non-empty roster rebuilds the
    // list even if its names match the constructor's. An empty roster leaves the list as it is.
    bool same = !names.empty() && names.size() == entries_.size() && models == models_;
    for (std::size_t i = 0; same && i < names.size(); ++i) same = names[i] == entries_[i].name;
    if (!names.empty() && !same) {
        Clear();
        for (std::size_t i = 0; i < names.size(); ++i) Add(names[i], BuiltInModel(names[i], models[i]));
        // Stored after Clear, which empties models_ too.
        models_ = models;
    }
    // The last choice comes back; a name no longer in the list leaves the first character.
    const std::string chosen = Prefs::GetString(kChoicePref, "");
    current_ = 0;
    for (int i = 0; i < Count(); ++i)
        if (entries_[std::size_t(i)].name == chosen) current_ = i;
}

Prefab DefaultCharacterSelection::BuiltInModel(const std::string& name, const std::string& modelName) {
    return Prefab{name, [modelName](GameObject& root) {
                      root.tag = "Body";
                      root.AddComponent<MeshRenderer>()->model = modelName;
                      root.AddComponent<Animator>();
                      // The skill tree lives on the model's first child.
                      GameObject* tree = root.scene().CreateObject("SkillTree", &root);
                      PlayerSkillTree::AddTo(*tree);
                  }};
}

}  // namespace vorna
