#pragma once
#include <string>
#include <vector>

#include "game/player/CharacterSelection.h"

namespace vorna {

// The desktop carousel: a list of characters held in memory, the first one current. It ships
// with one character; more can be added from data.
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

    /// The built-in character's model: a voxel body tagged "Body" with an animator.
    static Prefab BuiltInModel(const std::string& name, const std::string& modelName);

private:
    std::vector<Entry> entries_;
    int current_ = 0;
};

}  // namespace vorna
