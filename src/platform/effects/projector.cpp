/*
 * Builds the matrices that carry points from the world, or from the projector node's space, into
 * the projected picture's clip space, and keeps the list of enabled projectors. Both matrices are
 * computed from the fields on every call, so an edited field takes effect at the next one.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "platform/effects.h"
#include "platform/effects/enabled_list.h"
#include "platform/resources.h"

namespace engine {

TIDY_REGISTER_COMPONENT(Projector)

namespace {
EnabledList<Projector>& Projectors() {
  static EnabledList<Projector> list;
  return list;
}
}  // namespace

const std::vector<Projector*>& Projector::All() { return Projectors().items(); }

void Projector::OnEnable() { Projectors().Add(this, index_); }

void Projector::OnDisable() {
  Projectors().Remove(index_, [](Projector* p) -> int& { return p->index_; });
}

glm::mat4 Projector::ProjectionMatrix() const {
  float aspect = aspectRatio > 0 ? aspectRatio : 1.0f;
  // Near stays above zero and far beyond near, since the projections divide by their difference.
  float nearPlane = std::max(nearClipPlane, 1e-4f);
  float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
  // The node looks along +Z (left-handed), which the left-handed projections expect.
  if (orthographic) {
    float h = orthographicSize > 0 ? orthographicSize : 1.0f;
    // Size 23 with aspect 2 covers 92 by 46 units.
    return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, nearPlane, farPlane);
}

glm::mat4 Projector::ViewProjectionMatrix() const {
  glm::mat4 view = node() ? node()->worldToLocalMatrix() : glm::mat4(1);
  return ProjectionMatrix() * view;
}

void Projector::Fields(FieldVisitor& v) {
  v.Field("orthographic", orthographic);
  v.Field("orthographicSize", orthographicSize);
  v.Field("fieldOfView", fieldOfView);
  v.Field("aspectRatio", aspectRatio);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("ignoreLayers", ignoreLayers);
  v.Field("material", material);
  // The key "texture" holds the path; the run-time texture is not visited.
  v.Field("texture", texturePath);
  v.Field("color", color);
}

}  // namespace engine
