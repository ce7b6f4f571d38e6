#pragma once
// One datum of a list view and the row node now showing it, if any.
#include <glm/glm.hpp>

#include "platform/scene.h"

template <class T, class K>
struct Item {
  int index = 0;
  T data{};
  // Weak: a row node someone else destroyed drops out instead of dangling.
  engine::Weak<K> component;
  bool is_Select = false;
  // The row's local position in the content (virtualised lists only).
  glm::vec2 position{0.0f};
};
