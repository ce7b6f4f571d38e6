#pragma once
// Finding the model's views under a node it was handed: by interface, in tree order, and back from a
// view to its node (every view is a component). The scene itself is the gameplay's (IModelScene).
#include <vector>

#include "platform/scene.h"

namespace K537_Game::SceneLookup {

template <class T>
engine::Node* NodeOf(T* view) {
  auto* component = dynamic_cast<engine::Component*>(view);
  return component ? component->node() : nullptr;
}

template <class T>
T* FirstUnder(const engine::Node* node, bool includeInactive) {
  return node ? node->GetComponentInChildren<T>(includeInactive) : nullptr;
}

template <class T>
std::vector<T*> AllUnder(const engine::Node* node, bool includeInactive) {
  return node ? node->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace K537_Game::SceneLookup
