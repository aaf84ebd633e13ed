#pragma once
#include <cstdint>
#include <vector>

namespace vorna {

// Base of everything a Ref<T> can point at. Each object holds a slot in a registry whose
// generation changes when the object dies, so stale handles read as empty.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }
    /// A number unique to this object for the life of the process.
    std::uint32_t InstanceId() const { return instanceId_; }

    /// The live object at (slot, generation), or nullptr.
    static Object* Lookup(std::uint32_t slot, std::uint32_t generation);

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
    std::uint32_t instanceId_;
};

}  // namespace vorna
