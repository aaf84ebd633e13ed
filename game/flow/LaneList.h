#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>

#include "engine/Assert.h"

namespace vorna {

// The lanes of a row still free for objects, in list order. At most three, kept in place, so
// generating a row allocates nothing.
class LaneList {
public:
    LaneList() = default;
    LaneList(std::initializer_list<int> lanes) {
        for (int x : lanes) push_back(x);
    }
    static LaneList All() { return {0, 1, 2}; }

    void push_back(int x) {
        VORNA_ASSERT(size_ < lanes_.size(), "a row has three lanes");
        lanes_[size_++] = x;
    }
    /// Removes the lane if it is listed; the others keep their order.
    void Remove(int x) {
        for (std::size_t i = 0; i < size_; ++i)
            if (lanes_[i] == x) {
                for (std::size_t k = i + 1; k < size_; ++k) lanes_[k - 1] = lanes_[k];
                --size_;
                return;
            }
    }
    bool Contains(int x) const {
        for (std::size_t i = 0; i < size_; ++i)
            if (lanes_[i] == x) return true;
        return false;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    int operator[](std::size_t i) const { return lanes_[i]; }
    const int* begin() const { return lanes_.data(); }
    const int* end() const { return lanes_.data() + size_; }

private:
    std::array<int, 3> lanes_{};
    std::size_t size_ = 0;
};

}  // namespace vorna
