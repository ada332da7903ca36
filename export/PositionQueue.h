// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

namespace glint {

// A queue whose elements keep the position they were pushed at, from 0 up. Its storage grows to
// the longest the queue has been and is then only reused: pops move the live elements down
// once the popped part is as long as they are.
template <class T>
class PositionQueue {
public:
    uint64_t Front() const { return base + head; }
    uint64_t End() const { return base + items.size(); }
    bool Empty() const { return head == items.size(); }
    T& operator[](uint64_t position) { return items[static_cast<size_t>(position - base)]; }
    T& Back() { return items.back(); }

    void Push(const T& item) {
        if (head > 0 && head >= items.size() - head) {
            items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
            base += head;
            head = 0;
        }
        items.push_back(item);
    }
    void PopFront() { ++head; }
    void PopBack() { items.pop_back(); }
    void Clear() {
        base = End();
        head = 0;
        items.clear();
    }

private:
    std::vector<T> items;
    size_t head = 0;
    uint64_t base = 0;
};

}  // namespace glint
