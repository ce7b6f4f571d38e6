#pragma once
// The orthographic pan rig: a pinch changes the lens's target size; showing a touch panel zooms in on
// its point and closing it zooms back out.
#include "presentation/camera/CameraMove.h"

class CameraOrthographicMove : public CameraMove {
  TIDY_COMPONENT("CameraOrthographicMove")
  TIDY_TYPE_NAME("CameraOrthographicMove")

 public:
  // Found in the loaded scene on first use; nullptr when the scene has none.
  static CameraOrthographicMove* Instance();

  float minOrthoSize = 1.0f;
  float maxOrthoSize = 3.0f;
  float endOrthoSize = 2.4f;
  float orthoSizeSpeed = 0.6f;  // size units per second of pinch
  float lastOrthoSize = 0.0f;
  bool CanMoveOrthoSize = false;

  void AddSize() override;
  void ReduceSize() override;
  void OnShowTouchUI(const glm::vec3& worldPos);
  void OnCloseTouchUI();

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  static inline engine::Weak<CameraOrthographicMove> instance_;
  float speed = 0.0f;
};
