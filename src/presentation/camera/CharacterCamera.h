#pragma once
// The play camera rig: the virtual camera on the same object tracks the follow node from
// FollowDistance behind, along the rig's own viewing direction. The rig's rotation (designer) is the
// viewing angle; following keeps that angle and distance.
#include "core/component/BaseMonBehaviour.h"
#include "platform/camera.h"
#include "presentation/camera/FollowComponent.h"

class CharacterCamera : public BaseMonBehaviour {
  TIDY_COMPONENT("CharacterCamera")
  TIDY_TYPE_NAME("CharacterCamera")

 public:
  FollowComponent* followComponent = nullptr;  // set by the hero
  float FollowDistance = 5.0f;

  // Re-targets the virtual camera (the hero calls it after it set followComponent).
  void CheckPos();
  engine::VirtualCamera* virtualCamera() const { return virtualCamera_; }

  void Awake() override;
  void Start() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::VirtualCamera* virtualCamera_ = nullptr;
};
