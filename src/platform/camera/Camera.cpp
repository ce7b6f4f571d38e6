/*
 * Converts points between world, viewport and screen space and keeps the list of enabled cameras
 * that the main camera is picked from. World to screen goes through the cached matrices and then
 * the pixel size; the way back is computed from the lens fields and the node, with no matrix
 * inverse. The two directions must therefore agree on what the lens fields mean.
 */
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/resources.h"

namespace engine {
namespace {

// Built on first use, so it is ready whenever the first camera is enabled. The pointers do not
// own: a camera must be disabled before it is destroyed.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

TIDY_REGISTER_COMPONENT(Camera)

// --- Camera ---------------------------------------------------------------------------------

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Enabled()) {
    // The tag wins at once, whatever the depth or target texture. Otherwise the strict comparison
    // keeps the earlier enabled of equals: depths 0, -1, -1 give the second camera.
    if (c->node()->CompareTag("MainCamera")) return c;
    if (!c->targetTexture && (!best || c->depth < best->depth)) best = c;
  }
  return best;
}

// This is the live list, so enabling or disabling a camera while looping over it invalidates the
// loop's iterators.
const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height : Screen::height(); }
float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

const Camera::Matrices& Camera::CurrentMatrices() const {
  Matrices& m = matrices_;
  const Node* n = node();
  // The version moves with any change of the node's world transform after it was last read, and
  // making the view reads it.
  if (m.transformVersion != n->transformVersion()) {
    const glm::vec3 eye = n->position();
    const glm::quat r = n->rotation();
    m.view = glm::lookAtLH(eye, eye + r * glm::vec3(0, 0, 1), r * glm::vec3(0, 1, 0));
    m.transformVersion = n->transformVersion();
  }
  // The aspect is compared by value, so a resized screen or a swapped target texture remakes the
  // projection without any notice. A camera that merely moves keeps its projection.
  const float a = aspect();
  if (m.orthographic != orthographic || m.fieldOfView != fieldOfView || m.orthographicSize != orthographicSize ||
      m.nearClipPlane != nearClipPlane || m.farClipPlane != farClipPlane || m.aspect != a) {
    m.orthographic = orthographic;
    m.fieldOfView = fieldOfView;
    m.orthographicSize = orthographicSize;
    m.nearClipPlane = nearClipPlane;
    m.farClipPlane = farClipPlane;
    m.aspect = a;
    // Half the height: size 5 at aspect 0.5 shows 10 units up and 5 across.
    const float h = orthographicSize;
    m.projection = orthographic ? glm::orthoLH_NO(-h * a, h * a, -h, h, nearClipPlane, farClipPlane)
                                : glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
  }
  return m;
}

glm::mat4 Camera::worldToCameraMatrix() const { return CurrentMatrices().view; }

glm::mat4 Camera::projectionMatrix() const { return CurrentMatrices().projection; }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const Matrices& m = CurrentMatrices();
  const glm::vec4 view = m.view * glm::vec4(world, 1.0f);
  const glm::vec4 clip = m.projection * view;
  // Points behind a perspective camera still get a finite answer; their z tells them apart.
  const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  // Maps -1..1 to 0..1, so the view's centre gives 0.5. The z is the distance along the forward
  // axis, not the clip depth, which lets ViewportToWorldPoint undo the conversion.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& vp) const {
  const float a = aspect();
  const float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
  glm::vec3 local;
  if (orthographic) {
    local = {nx * orthographicSize * a, ny * orthographicSize, vp.z};
  } else {
    // Half the view's height at distance 1. With 60 degrees, aspect 1 and viewport (1, 0.5, 10), t
    // is about 0.577 and the local point about (5.77, 0, 10). At z = 0 every perspective point
    // falls on the eye.
    const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    local = {nx * t * a * vp.z, ny * t * vp.z, vp.z};
  }
  const glm::vec3 eye = node()->position();
  return eye + node()->rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
  return {s.x / static_cast<float>(std::max(1, pixelWidth())), s.y / static_cast<float>(std::max(1, pixelHeight())), s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& vp) const {
  // From the near plane, through the far one: what is in front of the lens is hit, not what is behind.
  const glm::vec3 a = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  // One unit deeper at the same viewport spot: the difference fans out from the eye in perspective
  // and is plain forward in orthographic.
  const glm::vec3 b = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane + 1.0f});
  return Ray{a, glm::normalize(b - a)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::Fields(FieldVisitor& v) {
  v.Field("orthographic", orthographic);
  v.Field("fieldOfView", fieldOfView);
  v.Field("orthographicSize", orthographicSize);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("depth", depth);
  v.Field("clearFlags", clearFlags);
  v.Field("backgroundColor", backgroundColor);
  v.Field("cullingMask", cullingMask);
  v.Field("replacementShader", replacementShader);
  v.Field("replacementTag", replacementTag);
}

}  // namespace engine
