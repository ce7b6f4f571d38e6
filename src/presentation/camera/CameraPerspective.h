#pragma once
// Smoothed field-of-view changes of a camera, on request through CameraFieldOfViewChange.
#include "core/component/BaseMonBehaviour.h"
#include "platform/camera.h"

class CameraPerspective : public BaseMonBehaviour {
  TIDY_COMPONENT("CameraPerspective")
  TIDY_TYPE_NAME("CameraPerspective")

 public:
  engine::Camera* controlCamera = nullptr;
  float endFieldOfView = 60.0f;

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  float speed = 0.0f;
};
