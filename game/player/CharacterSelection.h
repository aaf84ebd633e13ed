#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Prefab.h"
#include "engine/WorldEvent.h"

namespace vorna {

// The character carousel: the list of character models, the current character and an event
// when another one is chosen. Each model's root carries a CharacterRecord, is tagged "Body" and
// holds the character's skill tree on its first child.
class CharacterSelection {
public:
    virtual ~CharacterSelection() = default;

    /// Number of characters.
    virtual int Count() const = 0;
    /// Index of the current character.
    virtual int CurrentIndex() const = 0;
    /// The model of character `i`, or nullptr for an index out of range.
    virtual const Prefab* Model(int i) const = 0;
    /// The name of character `i` (its save file), or "" for an index out of range.
    virtual std::string Name(int i) const = 0;
    /// Makes character `i` current; an index out of range is ignored. Raises CharacterChanged.
    virtual void Select(int i) = 0;

    /// The model of the current character, or nullptr.
    const Prefab* CurrentModel() const { return Model(CurrentIndex()); }

    /// Raised after another character was chosen, with its index.
    static inline WorldEvent<int> CharacterChanged;

    /// The service in use: the default one unless another was installed.
    static CharacterSelection& Current();
    /// Installs a service (nullptr: back to the default). The caller keeps it alive.
    static void Install(CharacterSelection* service);
};

}  // namespace vorna
