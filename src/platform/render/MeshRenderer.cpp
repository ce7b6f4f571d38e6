#include <algorithm>

#include "platform/render.h"
#include "platform/resources.h"

namespace engine {

namespace {

// Enabled renderers register here so a frame never searches the scene tree.
std::vector<MeshRenderer*>& Meshes() {
  static std::vector<MeshRenderer*> list;
  return list;
}

}  // namespace

TIDY_REGISTER_COMPONENT(MeshRenderer)

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Meshes(); }

void MeshRenderer::OnEnable() {
  index_ = static_cast<int>(Meshes().size());
  Meshes().push_back(this);
}

void MeshRenderer::OnDisable() {
  // Swap-remove: the order means nothing, and thousands of renderers come and go with the pools.
  auto& list = Meshes();
  if (index_ >= 0 && index_ < static_cast<int>(list.size()) && list[index_] == this) {
    list[index_] = list.back();
    list[index_]->index_ = index_;
    list.pop_back();
  }
  index_ = -1;
}

void MeshRenderer::Fields(FieldVisitor& v) {
  v.Field("mesh", mesh);
  v.Field("color", color);
  v.Field("shading", shading);
  v.Field("castShadows", castShadows);
  v.Field("receiveShadows", receiveShadows);
}

}  // namespace engine
