#pragma once
// A row's reference to a template (a prefab) by resource path ("Prefabs/Rubbish"). Loaded on first use
// and cached by Resources; an empty path is no template.
#include <string>

#include "platform/resources.h"

struct TemplateRef {
  std::string path;

  const engine::Node* Get() const { return path.empty() ? nullptr : engine::Resources::LoadTemplate(path); }
  explicit operator bool() const { return !path.empty(); }
};
