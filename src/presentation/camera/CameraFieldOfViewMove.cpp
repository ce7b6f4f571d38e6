/*
 * Adds zoom to the pan of CameraMove: the pinch handlers move endFieldOfView within its limits,
 * and Update eases the lens towards it.
 */
#include "presentation/camera/CameraFieldOfViewMove.h"

#include <algorithm>

#include "platform/loop.h"
#include "platform/resources.h"
#include "platform/smooth_damp.h"

TIDY_REGISTER_COMPONENT(CameraFieldOfViewMove)

void CameraFieldOfViewMove::Awake() {
  CameraMove::Awake();
  instance_ = engine::Weak<CameraFieldOfViewMove>(this);
  if (CanMoveFieldOfView) {
    // With zooming on, this replaces the endFieldOfView read from the scene; lens and target start
    // equal, so nothing eases at first.
    endFieldOfView = defaultFieldOfView;
    if (usingCamera) usingCamera->lens.fieldOfView = defaultFieldOfView;
  }
}

void CameraFieldOfViewMove::AddSize() {
  // Each event moves only the target, by one frame's share: at 30 degrees per second and 0.02 s,
  // 50 becomes 50.6.
  endFieldOfView = std::min(endFieldOfView + sizeSpeed * engine::Time::deltaTime(), maxFieldOfView);
}

void CameraFieldOfViewMove::ReduceSize() {
  endFieldOfView = std::max(endFieldOfView - sizeSpeed * engine::Time::deltaTime(), minFieldOfView);
}

void CameraFieldOfViewMove::Update() {
  CameraMove::Update();
  if (CanMoveFieldOfView && usingCamera)
    usingCamera->lens.fieldOfView =
        engine::SmoothDamp(usingCamera->lens.fieldOfView, endFieldOfView, speed, 0.05f, engine::Time::deltaTime());
}

void CameraFieldOfViewMove::Fields(engine::FieldVisitor& v) {
  CameraMove::Fields(v);
  v.Field("CanMoveFieldOfView", CanMoveFieldOfView);
  v.Field("minFieldOfView", minFieldOfView);
  v.Field("maxFieldOfView", maxFieldOfView);
  v.Field("endFieldOfView", endFieldOfView);
  v.Field("sizeSpeed", sizeSpeed);
}
