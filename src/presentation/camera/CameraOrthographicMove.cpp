/*
 * Adds orthographic zoom to the pan of CameraMove. Pinches and the touch panel events only change
 * endOrthoSize, and Update eases the lens towards it when CanMoveOrthoSize is set and a camera is
 * assigned.
 */
#include "presentation/camera/CameraOrthographicMove.h"

#include <algorithm>

#include "platform/loop.h"
#include "platform/resources.h"
#include "platform/smooth_damp.h"

TIDY_REGISTER_COMPONENT(CameraOrthographicMove)

CameraOrthographicMove* CameraOrthographicMove::Instance() {
  // An unsuccessful search is not remembered, so each call looks again until the scene has a rig.
  if (!instance_.Get())
    if (engine::Scene* s = engine::Scene::Current()) instance_ = engine::Weak<CameraOrthographicMove>(s->FindComponent<CameraOrthographicMove>());
  return instance_.Get();
}

void CameraOrthographicMove::Awake() {
  CameraMove::Awake();
  if (CanMoveOrthoSize && usingCamera) usingCamera->lens.orthographicSize = endOrthoSize;
  RegEvent(EventEnum::ShowTouchUI, [this](const glm::vec3& p) { OnShowTouchUI(p); });
  RegEvent(EventEnum::CloseTouchUI, [this] { OnCloseTouchUI(); });
}

void CameraOrthographicMove::OnShowTouchUI(const glm::vec3& worldPos) {
  const glm::vec3 local = ToParentSpace(worldPos);
  // Set without Clamp, so the panel's point may lie outside the pan limits; the height target
  // becomes 0 in the parent's space.
  currentPos = {local.x, 0.0f, local.z};
  lastOrthoSize = endOrthoSize;
  endOrthoSize = minOrthoSize;
}

// Restores the size saved when the panel opened. The pan target is left where it is.
void CameraOrthographicMove::OnCloseTouchUI() { endOrthoSize = lastOrthoSize; }

void CameraOrthographicMove::AddSize() {
  // At 0.6 units per second, half a second of pinching takes 2.4 to 2.7; the target stops at
  // maxOrthoSize.
  endOrthoSize = std::min(endOrthoSize + orthoSizeSpeed * engine::Time::deltaTime(), maxOrthoSize);
}

void CameraOrthographicMove::ReduceSize() {
  endOrthoSize = std::max(endOrthoSize - orthoSizeSpeed * engine::Time::deltaTime(), minOrthoSize);
}

void CameraOrthographicMove::Update() {
  CameraMove::Update();
  if (CanMoveOrthoSize && usingCamera)
    usingCamera->lens.orthographicSize =
        engine::SmoothDamp(usingCamera->lens.orthographicSize, endOrthoSize, speed, 0.05f, engine::Time::deltaTime());
}

void CameraOrthographicMove::Fields(engine::FieldVisitor& v) {
  CameraMove::Fields(v);
  v.Field("minOrthoSize", minOrthoSize);
  v.Field("maxOrthoSize", maxOrthoSize);
  v.Field("endOrthoSize", endOrthoSize);
  v.Field("orthoSizeSpeed", orthoSizeSpeed);
  v.Field("CanMoveOrthoSize", CanMoveOrthoSize);
}
