/*
 * Keeps the process-wide list of enabled mesh renderers and turns built-in shapes into run-time
 * geometry. OnEnable appends a renderer and records its slot in index_; OnDisable uses that slot
 * to leave without a search. All() hands out the live list itself, so enabling or disabling a
 * renderer while walking it changes the list underfoot.
 */
#include <algorithm>

#include "platform/render.h"
#include "platform/render/MeshData.h"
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

glm::vec3 MeshGeometry::boundsMin() const {
  if (vertices.empty()) return glm::vec3(0.0f);
  // Seeded from a real vertex, not zero, so a mesh away from the origin gets no box stretched to
  // it.
  glm::vec3 m = vertices.front();
  for (const glm::vec3& v : vertices) m = glm::min(m, v);
  return m;
}

glm::vec3 MeshGeometry::boundsMax() const {
  if (vertices.empty()) return glm::vec3(0.0f);
  glm::vec3 m = vertices.front();
  for (const glm::vec3& v : vertices) m = glm::max(m, v);
  return m;
}

MeshGeometry PrimitiveGeometry(PrimitiveType type) {
  const render::MeshData data = render::BuildPrimitive(type, 0);
  MeshGeometry g;
  g.name = std::string(EnumName(type));
  g.vertices.reserve(data.vertices.size());
  g.normals.reserve(data.vertices.size());
  for (const render::Vertex& v : data.vertices) {
    g.vertices.push_back(v.position);
    g.normals.push_back(v.normal);
  }
  // The indices stay valid because vertices were copied in order.
  g.triangles = data.indices;
  return g;
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Meshes(); }

void MeshRenderer::OnEnable() {
  index_ = static_cast<int>(Meshes().size());
  Meshes().push_back(this);
}

void MeshRenderer::OnDisable() {
  // Swap-remove: the order means nothing, and thousands of renderers come and go with the pools.
  auto& list = Meshes();
  if (index_ >= 0 && index_ < static_cast<int>(list.size()) && list[index_] == this) {
    // With A, B, C listed, disabling A moves C into slot 0 and renumbers it.
    list[index_] = list.back();
    list[index_]->index_ = index_;
    list.pop_back();
  }
  // Must come last: for the list's tail, the renumbering above writes to this same object.
  index_ = -1;
}

void MeshRenderer::Fields(FieldVisitor& v) {
  v.Field("mesh", mesh);
  v.Field("color", color);
  v.Field("shading", shading);
  v.Field("castShadows", castShadows);
  v.Field("seeThrough", seeThrough);
  v.Field("receiveShadows", receiveShadows);
}

}  // namespace engine
