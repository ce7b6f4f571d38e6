#pragma once
// Held in a stack slot on the carrier's back: settles into the slot and stays there, riding along
// with the bag node it is a child of.
#include <glm/glm.hpp>

#include "gameplay/rubbish/RubbishBaseState.h"
#include "gameplay/rubbish/RubbishCarrier.h"
#include "platform/scene.h"

namespace K537_Game {

class RubbishInBagState : public RubbishBaseState {
  TIDY_TYPE_NAME("K537_Game.RubbishInBagState")

 public:
  static constexpr float kSettled = 0.01f;

  explicit RubbishInBagState(RubbishFsmSystem* fsm) : RubbishBaseState(RubbishState::InBag, fsm) {}

  // Moves the piece under the carrier's bag node (where it is now in the world) and remembers its slot.
  void SetUp(IBagUIInter* inter, const glm::vec3& localPos);

  void OnEnterState() override;
  void OnUpdateState() override;
  void OnExitState() override;

 private:
  RubbishCarrier inter;
  engine::Weak<engine::Node> bagNode;
  glm::vec3 endPos{0.0f};
};

}  // namespace K537_Game
