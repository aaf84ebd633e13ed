#include "game/flow/ObjectPool.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace vorna {

Ref<GameObject> ObjectPool::IdleList::TakeFront() {
    while (head < items.size()) {
        Ref<GameObject> front = items[head];
        items[head++].Reset();
        if (head == items.size()) {
            items.clear();  // keeps the capacity
            head = 0;
        }
        if (front) return front;  // a copy destroyed while idle is skipped
    }
    return {};
}

bool ObjectPool::IdleList::Contains(const GameObject* obj) const {
    for (std::size_t i = head; i < items.size(); ++i)
        if (items[i].Get() == obj) return true;
    return false;
}

void ObjectPool::IdleList::PushBack(GameObject* obj) {
    if (head > 0 && items.size() == items.capacity()) {
        // Slide the live part to the front instead of growing the storage.
        items.erase(items.begin(), items.begin() + std::ptrdiff_t(head));
        head = 0;
    }
    items.emplace_back(obj);
}

void ObjectPool::Awake() {
    if (Instance && Instance != this) {
        GameObject* older = Instance->gameObject();
        if (scene().Walking())
            scene().Destroy(older);
        else
            scene().DestroyImmediate(older);
    }
    Instance = this;
}

void ObjectPool::Start() {
    Fill();
}

void ObjectPool::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ObjectPool::Fill() {
    if (filled_) return;
    filled_ = true;
    containerObject = scene().CreateObject("ObjectPool");
    pooledObjects.clear();
    pooledObjects.resize(templatesToLoad.size());
    for (std::size_t i = 0; i < templatesToLoad.size(); ++i) {
        const PoolTemplate& entry = templatesToLoad[i];
        const int amount = std::max(entry.amountToBuffer, defaultBufferAmount);
        pooledObjects[i].items.reserve(std::size_t(amount) * 2);
        for (int k = 0; k < amount; ++k) PoolObject(scene().Instantiate(entry.objectTemplate));
    }
}

int ObjectPool::IndexOf(std::string_view objectType) const {
    for (std::size_t i = 0; i < templatesToLoad.size(); ++i)
        if (templatesToLoad[i].objectTemplate.name == objectType) return int(i);
    return -1;
}

std::size_t ObjectPool::IdleCount(std::string_view objectType) const {
    const int i = IndexOf(objectType);
    return i < 0 || std::size_t(i) >= pooledObjects.size() ? 0 : pooledObjects[std::size_t(i)].Count();
}

GameObject* ObjectPool::GetObjectForType(std::string_view objectType) {
    const int i = IndexOf(objectType);
    if (i < 0) return nullptr;
    Fill();
    if (GameObject* idle = pooledObjects[std::size_t(i)].TakeFront().Get()) {
        idle->SetActive(true);
        return idle;
    }
    // The type ran out: a new copy, unparented; it joins the pool when it is first returned.
    return scene().Instantiate(templatesToLoad[std::size_t(i)].objectTemplate);
}

void ObjectPool::PoolObject(GameObject* obj) {
    if (!obj) return;
    const int i = IndexOf(obj->name);
    if (i < 0) return;
    Fill();
    // Already idle: filed twice it would be handed to two takers. The lists are short (a few
    // dozen copies at most), so the search costs little beside a return's re-parenting.
    if (pooledObjects[std::size_t(i)].Contains(obj)) return;
    GameObject* container = containerObject.Get();
    obj->SetActive(false);
    if (container) {
        obj->SetParent(container);
        obj->transform.SetPosition(container->transform.position());
    }
    pooledObjects[std::size_t(i)].PushBack(obj);
}

GameObject* ObjectPool::CreateFromTemplate(std::string_view objectType, GameObject* parent) {
    for (const Prefab& t : templatesToCreate)
        if (t.name == objectType) return scene().Instantiate(t, parent);
    return nullptr;
}

}  // namespace vorna
