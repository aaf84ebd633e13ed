#pragma once
#include <functional>
#include <string>

namespace vorna {

class GameObject;

// A named factory of objects. Instantiate() makes a root named exactly like the prefab and lets
// `build` add its components and children before any of them is awoken.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

}  // namespace vorna
