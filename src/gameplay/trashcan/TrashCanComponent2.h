#pragma once
// A trash can with a lid that swings open while the can pulses and falls shut afterwards.
#include "gameplay/trashcan/TrashCanComponent.h"

namespace K537_Game {

class TrashCanComponent2 : public TrashCanComponent {
  TIDY_COMPONENT("TrashCanComponent2")
  TIDY_TYPE_NAME("K537_Game.TrashCanComponent2")

 public:
  static constexpr float kOpenAngle = 120.0f;
  static constexpr float kOpenSpeed = 720.0f;   // degrees per second
  static constexpr float kCloseSpeed = 120.0f;

  engine::Node* gaizi = nullptr;  // the lid, hinged about its local x axis

  float LidAngle() const { return lidAngle; }

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  // Kept here rather than read back from the lid: past 90 degrees an Euler read-back of x answers
  // the same rotation as another triple, and the lid would flip.
  float lidAngle = 0;
};

}  // namespace K537_Game
