#include "game/world/BackGroundScrollerController.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Quat.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PoolTypeNames.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"

namespace vorna {

void BackGroundScrollerController::Awake() {
    Instance = this;
}

void BackGroundScrollerController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BackGroundScrollerController::OnEnable() {
    Listen(GameManager::ChangeGround, [this] { ChangeMaterialHead(); });
}

void BackGroundScrollerController::Start() {
    player = scene().FindWithTag("Player");
    GameManager* gm = GameManager::Instance;
    ToggleColor = gm && gm->IsChangeColor;
    head = 2;
    tail = 0;
    current = 1;
    Length = 8;
    LocalPos = 7;
    // A segment holds its scenery piece and, while they swap, the next one.
    for (TheGround& g : theGround)
        if (GameObject* c = g.GroundConainer.Get()) c->ReserveChildren(4);
    // Strips the scene left bare take the look of the set in use.
    if (gm)
        for (TheGround& g : theGround) {
            Material* hor = gm->IsChangeColor ? gm->groundHorMaterialSub : gm->groundHorMaterial;
            Material* ver = gm->IsChangeColor ? gm->groundVerMaterialSub : gm->groundVerMaterial;
            for (MeshRenderer* r : {g.meshGroundHor1.Get(), g.meshGroundHor2.Get(), g.meshGroundGap1.Get(),
                                    g.meshGroundGap2.Get(), g.meshGroundUnder.Get()})
                if (r && !r->material) r->material = hor;
            for (MeshRenderer* r : {g.meshGroundVer1.Get(), g.meshGroundVer2.Get()})
                if (r && !r->material) r->material = ver;
        }
    StartRoutine(LoadScenery());
}

Routine BackGroundScrollerController::LoadScenery() {
    co_await Wait::Seconds(0.01f);
    for (int i = 0; i < int(theGround.size()); ++i) PlaceScenery(i);
}

void BackGroundScrollerController::Update() {
    GameObject* p = player.Get();
    GameObject* cur = theGround[std::size_t(current)].GroundConainer.Get();
    GameObject* front = theGround[std::size_t(head)].GroundConainer.Get();
    GameObject* back = theGround[std::size_t(tail)].GroundConainer.Get();
    if (!p || !cur || !front || !back) return;
    const float segment = float(Length) * kRowSize;
    if (p->transform.position().z - cur->transform.position().z < segment) return;

    back->transform.SetPosition(front->transform.position() + Vec3{0, 0, segment});
    GameManager* gm = GameManager::Instance;
    if (gm && ToggleColor != gm->IsChangeColor) {
        // A map change has not reached every segment yet: the one moved ahead takes the new look.
        SwitchSegment(tail);
        if (++countChange == 2) {
            ToggleColor = gm->IsChangeColor;
            countChange = 0;
        }
    }
    const int oldHead = head, oldCurrent = current, oldTail = tail;
    tail = oldCurrent;
    current = oldHead;
    head = oldTail;
    LocalPos += Length;
}

// After the updates, so the rows laid in this frame count.
void BackGroundScrollerController::LateUpdate() {
    FitGroundUnder();
}

void BackGroundScrollerController::FitGroundUnder() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;  // no board: the strips stay whole
    // Rows before rowIndex are built; those more than a pool distance behind the player are
    // handed back (12 units; the first rows start at row -3). Each edge reaches half a row
    // under the last tile, so no seam opens.
    const float front = float(gm->rowIndex - 1) * kRowSize;
    const float rear = std::max(gm->PlayerZ() - 12.0f, -3 * kRowSize) - 0.5f * kRowSize;
    const float segment = float(Length) * kRowSize;
    for (TheGround& g : theGround) {
        GameObject* c = g.GroundConainer.Get();
        MeshRenderer* under = g.meshGroundUnder.Get();
        if (!c || !under) continue;
        const float start = c->transform.position().z - 0.5f * kRowSize, end = start + segment;
        float from = std::max(start, front), to = end;
        if (from >= to) {
            from = start;
            to = std::min(end, rear);
        } else if (rear > start) {
            from = start;  // both open ends in one segment: cover it whole
        }
        under->SetEnabled(from < to);
        if (from >= to) continue;
        Transform& t = under->gameObject()->transform;
        t.localPosition.z = (from + to) / 2 - c->transform.position().z;
        t.localScale.z = to - from;
    }
}

void BackGroundScrollerController::ChangeMaterialHead() {
    SwitchSegment(head);
}

void BackGroundScrollerController::SwitchSegment(int index) {
    TheGround& g = theGround[std::size_t(index)];
    GameObject* container = g.GroundConainer.Get();
    if (!container) return;
    // The scenery piece is the container's last child; the strips are never handed back.
    if (!container->children().empty()) {
        GameObject* last = container->children().back();
        auto isStrip = [last](const Ref<MeshRenderer>& r) { return r && r->gameObject() == last; };
        bool strip = isStrip(g.meshGroundHor1) || isStrip(g.meshGroundHor2) || isStrip(g.meshGroundVer1) ||
                     isStrip(g.meshGroundVer2) || isStrip(g.meshGroundGap1) || isStrip(g.meshGroundGap2) ||
                     isStrip(g.meshGroundUnder);
        if (!strip)
            if (ObjectPool* pool = ObjectPool::Instance) pool->PoolObject(last);
    }
    PlaceScenery(index);
    if (GameManager* gm = GameManager::Instance) {
        Material* hor = gm->IsChangeColor ? gm->groundHorMaterialSub : gm->groundHorMaterial;
        Material* ver = gm->IsChangeColor ? gm->groundVerMaterialSub : gm->groundVerMaterial;
        for (MeshRenderer* r : {g.meshGroundHor1.Get(), g.meshGroundHor2.Get(), g.meshGroundGap1.Get(),
                                g.meshGroundGap2.Get(), g.meshGroundUnder.Get()})
            if (r) r->material = hor;
        if (MeshRenderer* r = g.meshGroundVer1.Get()) r->material = ver;
        if (MeshRenderer* r = g.meshGroundVer2.Get()) r->material = ver;
    }
}

void BackGroundScrollerController::PlaceScenery(int index) {
    GameObject* container = theGround[std::size_t(index)].GroundConainer.Get();
    GameManager* gm = GameManager::Instance;
    ObjectPool* pool = ObjectPool::Instance;
    if (!container || !gm || !pool) return;
    GameObject* piece = pool->GetObjectForType(MapNameText(gm->CurrentMap));
    if (!piece) return;
    piece->SetParent(container, false);
    piece->transform.localPosition = {0, 0, posZModel};
    piece->transform.localRotation = Quat::Identity();
}

// [building]

namespace {

// A strip of ground: a flat box scaled to its place.
Ref<MeshRenderer> Strip(Scene& scene, GameObject* container, const char* name, Vec3 centre, Vec3 size) {
    GameObject* o = scene.CreateObject(name, container);
    o->transform.localPosition = centre;
    o->transform.localScale = size;
    auto* r = o->AddComponent<MeshRenderer>();
    r->model = "cube";
    r->castShadow = false;
    return r;
}

}  // namespace

namespace {
constexpr float kSideWidth = 90;
}  // namespace

BackGroundScrollerController* BackGroundScrollerController::Build(Scene& scene) {
    return BuildSegments(*scene.CreateObject("BackGround"));
}

BackGroundScrollerController* BackGroundScrollerController::BuildSegments(GameObject& rootObject) {
    Scene& scene = rootObject.scene();
    GameObject* root = &rootObject;
    auto* scroller = root->AddComponent<BackGroundScrollerController>();
    const float segment = float(scroller->Length) * kRowSize;
    // The board is three lanes of 3 units: X from -4.5 to 4.5. The ground lies a little lower,
    // with a darker kerb along each edge of the board. Under the board it is only laid where it
    // can be seen (software GL pays for every pixel painted, covered or not): under the gaps
    // between lanes, and where the board has no rows.
    for (int i = 0; i < 3; ++i) {
        GameObject* c = scene.CreateObject("Ground" + std::to_string(i), root);
        c->transform.localPosition = {0, 0, float(i - 1) * segment};
        TheGround& g = scroller->theGround[std::size_t(i)];
        g.GroundConainer = c;
        const float mid = segment / 2 - 1.5f;  // a segment covers its rows' tiles, centred on each row
        // Wide enough that a landscape window's view reaches no edge of them before the fog.
        g.meshGroundHor1 =
            Strip(scene, c, "GroundHor1", {-4 - kSideWidth / 2, -1.2f, mid}, {kSideWidth, 1, segment});
        g.meshGroundHor2 =
            Strip(scene, c, "GroundHor2", {4 + kSideWidth / 2, -1.2f, mid}, {kSideWidth, 1, segment});
        g.meshGroundGap1 = Strip(scene, c, "GroundGap1", {-1.5f, -1.2f, mid}, {1, 1, segment});
        g.meshGroundGap2 = Strip(scene, c, "GroundGap2", {1.5f, -1.2f, mid}, {1, 1, segment});
        g.meshGroundUnder = Strip(scene, c, "GroundUnder", {0, -1.2f, mid}, {8, 1, segment});
        g.meshGroundVer1 = Strip(scene, c, "GroundVer1", {-4.9f, -0.45f, mid}, {0.8f, 0.7f, segment});
        g.meshGroundVer2 = Strip(scene, c, "GroundVer2", {4.9f, -0.45f, mid}, {0.8f, 0.7f, segment});
    }
    return scroller;
}

namespace {

struct Prop {
    const char* model;
    float x, z, scale, turn;
};

// The props of one segment, local to its scenery piece (Z from -12 to 12, the board between
// X -4.5 and 4.5). Laid by hand so every segment of a map looks alike and nothing blocks a lane.
constexpr Prop kForest[] = {
    {"tree", -7.0f, -10.5f, 1.1f, 10}, {"tree", -10.5f, -6.0f, 1.4f, 80}, {"tree", -6.5f, -1.5f, 0.9f, 200},
    {"tree", -12.0f, 2.5f, 1.3f, 140}, {"tree", -8.0f, 7.0f, 1.2f, 300},  {"tree", -11.0f, 10.5f, 1.0f, 45},
    {"tree", 7.5f, -9.0f, 1.3f, 120},  {"tree", 11.5f, -4.0f, 1.0f, 230}, {"tree", 6.8f, 0.5f, 1.1f, 20},
    {"tree", 10.0f, 5.0f, 1.4f, 170},  {"tree", 7.2f, 9.5f, 0.9f, 260},   {"tree", 13.0f, 11.0f, 1.2f, 90},
};
constexpr Prop kDesert[] = {
    {"cactus", -7.0f, -9.0f, 1.0f, 0},  {"rock", -10.5f, -4.5f, 1.3f, 40},  {"cactus", -8.5f, 1.0f, 1.2f, 90},
    {"rock", -6.5f, 5.5f, 0.8f, 160},   {"cactus", -11.5f, 9.5f, 0.9f, 30}, {"rock", 7.0f, -10.5f, 1.1f, 210},
    {"cactus", 9.5f, -5.0f, 1.3f, 270}, {"rock", 12.0f, 0.0f, 1.5f, 120},   {"cactus", 7.0f, 4.0f, 0.9f, 180},
    {"rock", 10.0f, 8.5f, 1.0f, 300},
};
constexpr Prop kWood[] = {
    {"log", -7.5f, -9.5f, 1.0f, 75},   {"stump", -10.5f, -5.0f, 1.1f, 0}, {"log", -8.0f, 0.5f, 1.2f, 100},
    {"stump", -6.5f, 5.0f, 0.9f, 45},  {"log", -11.0f, 9.5f, 1.0f, 20},   {"stump", 7.0f, -10.0f, 1.2f, 130},
    {"log", 10.5f, -4.5f, 1.1f, 160},  {"stump", 7.5f, 1.0f, 1.0f, 220},  {"log", 11.5f, 5.5f, 1.3f, 85},
    {"stump", 8.0f, 10.0f, 0.9f, 300},
};
constexpr Prop kCemetery[] = {
    {"tombstone", -6.5f, -10.0f, 1.0f, 180}, {"dead_tree", -10.5f, -6.0f, 1.3f, 30},
    {"tombstone", -7.5f, -2.0f, 0.9f, 170},  {"tombstone", -9.5f, 2.5f, 1.1f, 190},
    {"dead_tree", -7.0f, 7.5f, 1.1f, 250},   {"tombstone", -11.5f, 10.5f, 1.0f, 185},
    {"dead_tree", 8.0f, -9.0f, 1.2f, 110},   {"tombstone", 6.8f, -4.0f, 1.0f, 175},
    {"tombstone", 9.5f, 0.5f, 0.9f, 195},    {"dead_tree", 11.5f, 5.5f, 1.4f, 300},
    {"tombstone", 7.0f, 9.5f, 1.1f, 182},
};

template <std::size_t N>
void Lay(GameObject& root, const Prop (&props)[N]) {
    for (const Prop& p : props) {
        GameObject* o = root.scene().CreateObject(p.model, &root);
        o->transform.localPosition = {p.x, -0.6f, p.z};
        o->transform.localScale = {p.scale, p.scale, p.scale};
        o->transform.localRotation = Quat::Euler(0, p.turn, 0);
        o->AddComponent<MeshRenderer>()->model = p.model;
    }
}

}  // namespace

void BackGroundScrollerController::BuildScenery(GameObject& root, const std::string& mapName) {
    switch (ParsePoolTypeName<MapName>(mapName).value_or(MapName::None)) {
        case MapName::Forest:
            Lay(root, kForest);
            break;
        case MapName::Desert:
            Lay(root, kDesert);
            break;
        case MapName::Wood:
            Lay(root, kWood);
            break;
        case MapName::Cemetery:
            Lay(root, kCemetery);
            break;
        case MapName::None:
            break;
    }
}

Prefab BackGroundScrollerController::SceneryPrefab(const std::string& mapName) {
    return Prefab{mapName, [mapName](GameObject& root) { BuildScenery(root, mapName); }};
}

}  // namespace vorna
