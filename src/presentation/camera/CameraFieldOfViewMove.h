#pragma once
// The perspective pan rig: a pinch changes the lens's target field of view, smoothed.
#include "presentation/camera/CameraMove.h"

class CameraFieldOfViewMove : public CameraMove {
  TIDY_COMPONENT("CameraFieldOfViewMove")
  TIDY_TYPE_NAME("CameraFieldOfViewMove")

 public:
  static constexpr float defaultFieldOfView = 60.0f;
  static CameraFieldOfViewMove* Instance() { return instance_.Get(); }  // the last created

  bool CanMoveFieldOfView = false;
  float minFieldOfView = 20.0f;
  float maxFieldOfView = 60.0f;
  float endFieldOfView = 60.0f;
  float sizeSpeed = 30.0f;  // degrees per second of pinch

  void AddSize() override;
  void ReduceSize() override;
  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  static inline engine::Weak<CameraFieldOfViewMove> instance_;
  float speed = 0.0f;
};
