#pragma once
// The node the play camera tracks: it copies the hero's position every frame, so the camera's target
// stays one node even when the hero's object is replaced (a tool change swaps the body).
#include "core/component/BaseMonBehaviour.h"
#include "platform/scene.h"

class FollowComponent : public BaseMonBehaviour {
  TIDY_COMPONENT("FollowComponent")
  TIDY_TYPE_NAME("FollowComponent")

 public:
  engine::Node* followNode = nullptr;

  void Update() override;
  // Again after every Update, so a hero that moved after this component's Update is not a frame behind.
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Copy();
};
