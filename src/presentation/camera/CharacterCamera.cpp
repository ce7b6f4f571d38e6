/*
 * Finds the virtual camera on its own node and hands it a follow target and an offset; the
 * tracking itself is left to that camera.
 */
#include "presentation/camera/CharacterCamera.h"

#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(CharacterCamera)

void CharacterCamera::Awake() {
  BaseMonBehaviour::Awake();
  virtualCamera_ = node()->GetComponent<engine::VirtualCamera>();
}

void CharacterCamera::Start() {
  // A rig whose follow node the designer set in the scene follows from the first frame.
  if (followComponent) CheckPos();
}

void CharacterCamera::CheckPos() {
  // Looked up again in case this is called before Awake has found the camera.
  if (!virtualCamera_) virtualCamera_ = node()->GetComponent<engine::VirtualCamera>();
  if (!virtualCamera_) {
    WarnLog("no virtual camera on the rig's object; the camera does not follow");
    return;
  }
  if (followComponent) virtualCamera_->SetFollow(followComponent->node());
  // Computed from the rig's direction at this moment, so turning the rig or changing
  // FollowDistance takes another call. Facing (0, 0, 1) at distance 5 gives (0, 0, -5).
  if (virtualCamera_->Follow()) virtualCamera_->followOffset = -node()->forward() * FollowDistance;
}

void CharacterCamera::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("followComponent", followComponent);
  v.Field("FollowDistance", FollowDistance);
}
