/*
 * Stores a line's points and samples its width and colour, leaving the drawing to whoever walks
 * All(). Enabling puts the component in a list shared by the whole process and disabling takes it
 * out, with index_ remembering its slot. Successful point edits and Fields raise version_, which
 * tells a reader that a strip built earlier is stale.
 */
#include <algorithm>
#include <string>

#include "platform/effects.h"
#include "platform/effects/enabled_list.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace engine {

TIDY_REGISTER_COMPONENT(LineRenderer)

namespace {
EnabledList<LineRenderer>& Lines() {
  static EnabledList<LineRenderer> list;
  return list;
}
}  // namespace

const std::vector<LineRenderer*>& LineRenderer::All() { return Lines().items(); }

void LineRenderer::OnEnable() { Lines().Add(this, index_); }

void LineRenderer::OnDisable() {
  Lines().Remove(index_, [](LineRenderer* l) -> int& { return l->index_; });
}

void LineRenderer::SetPositionCount(int count) {
  positions_.resize(static_cast<std::size_t>(std::max(count, 0)), glm::vec3(0));
  ++version_;
}

void LineRenderer::SetPosition(int index, const glm::vec3& point) {
  if (index < 0 || index >= positionCount()) {
    log::Warning("LineRenderer::SetPosition: index " + std::to_string(index) + " is outside the " +
                 std::to_string(positionCount()) + " points; set positionCount first");
    return;
  }
  positions_[static_cast<std::size_t>(index)] = point;
  ++version_;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return glm::vec3(0);
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<glm::vec3>& points) {
  positions_ = points;
  ++version_;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
  // Local points follow the node, so moving it changes this result while version_ stays the same.
  if (useWorldSpace || !node()) return positions_;
  std::vector<glm::vec3> out;
  out.reserve(positions_.size());
  for (const glm::vec3& p : positions_) out.push_back(node()->TransformPoint(p));
  return out;
}

// t is held to 0..1; widths 0.2 and 0.6 give 0.3 at t = 0.25.
float LineRenderer::WidthAt(float t) const { return startWidth + (endWidth - startWidth) * std::clamp(t, 0.0f, 1.0f); }

glm::vec4 LineRenderer::ColorAt(float t) const { return glm::mix(startColor, endColor, std::clamp(t, 0.0f, 1.0f)); }

void LineRenderer::Fields(FieldVisitor& v) {
  v.Field("positions", positions_);
  v.Field("startWidth", startWidth);
  v.Field("endWidth", endWidth);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("useWorldSpace", useWorldSpace);
  v.Field("material", material);
  v.Field("texture", texture);
  v.Field("textureScroll", textureScroll);
  // A visitor gets positions_ by reference and may have rewritten it, so the version rises even
  // after a visit that only read.
  ++version_;
}

}  // namespace engine
