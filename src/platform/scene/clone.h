#pragma once
// Cloning of node trees: the one mechanism behind Scene::Instantiate and template loading.
#include <memory>
#include <unordered_map>

#include "platform/scene.h"

namespace engine {

// A detached copy of `source` and everything below it: node data, components (made by the
// component registry) and their designer fields. Fields that refer to nodes or components inside
// `source` are pointed at their copies; references to anything outside are kept.
std::unique_ptr<Node> CloneTree(const Node& source);

// Copies the designer fields of `from` onto `to` (same type), remapping references with the maps.
void CopyFields(Component& from, Component& to, const std::unordered_map<const Node*, Node*>& nodes,
                const std::unordered_map<const Component*, Component*>& components);

}  // namespace engine
