#include "platform/navigation/nav_geometry.h"

#include <cstring>

#include "platform/navigation.h"
#include "platform/physics.h"

namespace engine {

namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

// Positions are quantised to a tenth of a millimetre so float noise from re-deriving an unchanged
// transform does not look like a change.
std::uint64_t Quantise(float f) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(f * 10000.0f)); }

// How the colliders on this node take part, decided by the nearest modifier above; agents'
// bodies never shape the floor they walk on.
NavMeshArea AreaOf(const Node* node) {
  for (const Node* n = node; n; n = n->parent()) {
    if (n->GetComponent<NavMeshAgent>()) return NavMeshArea::Ignore;
    if (auto* m = n->GetComponent<NavMeshModifier>(); m && m->enabled()) return m->area;
  }
  return NavMeshArea::NotWalkable;
}

}  // namespace

std::vector<NavBox> CollectNavBoxes(const Scene& scene) {
  std::vector<NavBox> out;
  for (BoxCollider* c : scene.FindComponents<BoxCollider>(false)) {
    if (!c->isActiveAndEnabled() || c->isTrigger) continue;
    NavMeshArea area = AreaOf(c->node());
    if (area == NavMeshArea::Ignore) continue;
    NavBox box;
    box.corners = c->worldBox().Corners();
    box.min = box.max = box.corners[0];
    for (const glm::vec3& p : box.corners) {
      box.min = glm::min(box.min, p);
      box.max = glm::max(box.max, p);
    }
    box.walkable = area == NavMeshArea::Walkable;
    std::uint64_t h = box.walkable ? 0x51u : 0x0bu;
    for (const glm::vec3& p : box.corners)
      for (int i = 0; i < 3; ++i) h = Mix(h, Quantise(p[i]));
    box.fingerprint = h;
    out.push_back(box);
  }
  return out;
}

}  // namespace engine
