#pragma once
// Storage of finished tweens (step lists, point lists, curves) kept for the next ones, so that a
// tween made on every event costs no heap call once the game has warmed up. Frame thread only.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Keeps `item` for later unless `most` are kept already.
template <class T>
void KeepSpare(std::vector<T>& spare, T&& item, std::size_t most) {
  if (spare.size() >= most) return;
  if (spare.capacity() == 0) spare.reserve(most);
  spare.push_back(std::move(item));
}

}  // namespace engine
