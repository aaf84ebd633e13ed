#pragma once
#include <string>
#include <vector>

#include "game/core/SkillTreeDesign.h"
#include "game/player/CharacterSelection.h"

namespace vorna {

// The desktop carousel: a list of characters held in memory. It ships with one character; the
// scene data brings the others. The choice is kept in the prefs.
class DefaultCharacterSelection final : public CharacterSelection {
public:
    struct Entry {
        std::string name;
        Prefab model;
    };

    DefaultCharacterSelection();

    int Count() const override { return int(entries_.size()); }
    int CurrentIndex() const override { return current_; }
    const Prefab* Model(int i) const override;
    std::string Name(int i) const override;
    void Select(int i) override;

    /// Adds a character; its model gets a CharacterRecord with the new index and the name.
    void Add(std::string name, Prefab model);
    /// Removes every character (tests and data that bring their own).
    void Clear();

    /// Makes the list the characters of the trees, in order, unless it is that list already;
    /// the character chosen last (kept in the prefs) becomes current again.
    void UseRoster(const std::vector<SkillTreeDesign>& trees);

    /// The carousel the game uses unless another service was installed.
    static DefaultCharacterSelection& Shared();
    /// The pref that keeps the chosen character's name across launches.
    static constexpr const char* kChoicePref = "VORNA_CHARACTER";

    /// The built-in character's model: a voxel body tagged "Body" with an animator.
    static Prefab BuiltInModel(const std::string& name, const std::string& modelName);

private:
    std::vector<Entry> entries_;
    std::vector<std::string> models_;  // the model of each entry, to tell a roster already in use
    int current_ = 0;
};

}  // namespace vorna
