#pragma once
// References inside a template (a component's field naming a node or component of the same template)
// wait until the whole tree is built, then resolve against the template's root.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace engine {

struct DeferredReference {
  Component* component;
  std::string field;
  nlohmann::json value;  // "path", "path:Type", null, or a list of them
  std::string where;     // for error lines
};

// Sets every deferred field; a path that does not resolve is an error line naming file and field.
void ResolveDeferredReferences(std::vector<DeferredReference>& deferred, Node& root, const std::string& file);

}  // namespace engine
