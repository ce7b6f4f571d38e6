/*
 * Keeps a target field of view that events replace, and eases controlCamera towards it each frame;
 * without a camera it does nothing.
 */
#include "presentation/camera/CameraPerspective.h"

#include "platform/loop.h"
#include "platform/resources.h"
#include "platform/smooth_damp.h"

TIDY_REGISTER_COMPONENT(CameraPerspective)

void CameraPerspective::Awake() {
  BaseMonBehaviour::Awake();
  // Starting from the camera's own value keeps the view still until the first request.
  if (controlCamera) endFieldOfView = controlCamera->fieldOfView;
  RegEvent(EventEnum::CameraFieldOfViewChange, [this](const float& fov) { endFieldOfView = fov; });
}

void CameraPerspective::Update() {
  if (!controlCamera) return;
  controlCamera->fieldOfView =
      engine::SmoothDamp(controlCamera->fieldOfView, endFieldOfView, speed, 0.05f, engine::Time::deltaTime());
}

void CameraPerspective::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("controlCamera", controlCamera);
}
