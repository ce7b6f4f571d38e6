#include "platform/camera.h"
#include "platform/loop.h"
#include "platform/resources.h"
#include "platform/smooth_damp.h"

namespace engine {

TIDY_REGISTER_COMPONENT(VirtualCamera)

namespace {
// The enabled ones, so each LateUpdate checks its rivals without walking the whole scene.
std::vector<VirtualCamera*>& EnabledVirtualCameras() {
  static std::vector<VirtualCamera*> cameras;
  return cameras;
}
}  // namespace

void VirtualCamera::OnEnable() { EnabledVirtualCameras().push_back(this); }
void VirtualCamera::OnDisable() { std::erase(EnabledVirtualCameras(), this); }

Camera* VirtualCamera::OutputCamera() const {
  if (Camera* own = node()->GetComponent<Camera>()) return own;
  return Camera::main();
}

void VirtualCamera::SnapToTarget() { placed_ = false, Apply(0.0f); }

void VirtualCamera::LateUpdate() { Apply(Time::unscaledDeltaTime()); }

void VirtualCamera::Apply(float dt) {
  Camera* cam = OutputCamera();
  // Of several virtual cameras on one output, only the highest priority drives it.
  if (cam && cam->node() != node()) {
    for (auto* other : EnabledVirtualCameras()) {
      if (other != this && other->priority > priority && other->OutputCamera() == cam)
        return;
    }
  }
  if (Node* target = follow_.Get()) {
    const glm::vec3 goal = target->position() + followOffset;
    glm::vec3 p = node()->position();
    if (!placed_ || dt <= 0.0f) {
      // The first frame lands on the target: a camera must not glide in from wherever it was authored.
      p = placed_ ? p : goal;
    } else {
      for (int axis = 0; axis < 3; ++axis) {
        if (damping[axis] <= 0.0f) {
          p[axis] = goal[axis];
          velocity_[axis] = 0.0f;
        } else {
          p[axis] = SmoothDamp(p[axis], goal[axis], velocity_[axis], damping[axis], dt);
        }
      }
    }
    placed_ = true;
    node()->SetPosition(p);
  }
  if (!cam) return;
  if (cam->node() != node()) cam->node()->SetPositionAndRotation(node()->position(), node()->rotation());
  cam->fieldOfView = lens.fieldOfView;
  cam->orthographicSize = lens.orthographicSize;
  cam->nearClipPlane = lens.nearClipPlane;
  cam->farClipPlane = lens.farClipPlane;
}

void VirtualCamera::Fields(FieldVisitor& v) {
  Node* follow = follow_.Get();
  v.Field("follow", follow);
  follow_ = Weak<Node>(follow);
  v.Field("followOffset", followOffset);
  v.Field("damping", damping);
  v.Field("fieldOfView", lens.fieldOfView);
  v.Field("orthographicSize", lens.orthographicSize);
  v.Field("nearClipPlane", lens.nearClipPlane);
  v.Field("farClipPlane", lens.farClipPlane);
  v.Field("priority", priority);
}

}  // namespace engine
