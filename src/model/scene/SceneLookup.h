#pragma once
// Finding the model's views in the scene: by interface, in tree order, and back from a view to its
// node (every view is a component).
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

template <class T>
T* FirstInScene(bool includeInactive) {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->FindComponent<T>(includeInactive) : nullptr;
}

}  // namespace K537_Game::SceneLookup
