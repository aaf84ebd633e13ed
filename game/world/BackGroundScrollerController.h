#pragma once
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/WorldSlot.h"

namespace vorna {

class GameObject;
class MeshRenderer;
class Scene;

// One background segment: a container with the ground strips at both sides of the board, the
// ground under the board where it can be seen and, as its last child, the scenery piece of a map.
struct TheGround {
    Ref<GameObject> GroundConainer;
    Ref<MeshRenderer> meshGroundHor1, meshGroundHor2;
    Ref<MeshRenderer> meshGroundVer1, meshGroundVer2;
    // Under the lane gaps, the only view below the tiles of built rows.
    Ref<MeshRenderer> meshGroundGap1, meshGroundGap2;
    // Under the board where it has no rows (not built yet, or handed back behind the player);
    // shortened every frame, so no pixel is painted twice under the tiles.
    Ref<MeshRenderer> meshGroundUnder;
};

// Keeps three background segments leap-frogging ahead of the player and switches them to the
// new map's look after a map change: the head segment at once, the other two as they move ahead.
class BackGroundScrollerController : public Behaviour {
public:
    static inline WorldSlot<BackGroundScrollerController*> Instance;
    /// Local Z of the scenery piece inside its segment.
    static constexpr float posZModel = 12;
    /// World units per row.
    static constexpr float kRowSize = 3;

    std::array<TheGround, 3> theGround{};
    Ref<GameObject> player;
    int head = 2, current = 1, tail = 0;
    /// Rows per segment.
    int Length = 8;
    /// The last row of the segment the player is in; the game manager reads it at a map change.
    int LocalPos = 7;
    bool ToggleColor = false;
    int countChange = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Switches the head segment to the current map's look (the map-change handler).
    void ChangeMaterialHead();

    /// Builds the three segment containers (ground strips, no scenery yet) under a new object
    /// "BackGround" with this behaviour on it; segment i starts at Z = (i - 1) * Length * 3.
    static BackGroundScrollerController* Build(Scene& scene);
    /// The same on an existing object: adds the behaviour and the three segments under `root`.
    static BackGroundScrollerController* BuildSegments(GameObject& root);
    /// The scenery piece of a map ("Forest", "Desert", "Wood", "Cemetery"), a pool template
    /// named after the map: voxel props standing beside the three lanes along one segment.
    static Prefab SceneryPrefab(const std::string& mapName);
    /// Adds the props of a map's scenery piece under `root` (used by SceneryPrefab and the data).
    static void BuildScenery(GameObject& root, const std::string& mapName);

private:
    Routine LoadScenery();
    void FitGroundUnder();
    void SwitchSegment(int index);
    void PlaceScenery(int index);
};

}  // namespace vorna
