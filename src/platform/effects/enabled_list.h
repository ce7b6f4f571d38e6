#pragma once
// The enabled instances of one component type, for a renderer to walk without searching scenes.
// Removal swaps the last entry into the hole, so every change is O(1) and order means nothing.
#include <vector>

namespace engine {

template <class T>
class EnabledList {
 public:
  const std::vector<T*>& items() const { return items_; }
  void Add(T* item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(items_.size());
    items_.push_back(item);
  }
  // `indexOf` reads the slot a moved item keeps.
  template <class IndexOf>
  void Remove(int& index, IndexOf indexOf) {
    if (index < 0) return;
    T* last = items_.back();
    items_[static_cast<std::size_t>(index)] = last;
    indexOf(last) = index;
    items_.pop_back();
    index = -1;
  }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
