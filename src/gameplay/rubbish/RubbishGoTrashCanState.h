#pragma once
// Released at a trash can: one jump from the bag into the can, shrinking on the way, then back to
// the pool.
#include <glm/glm.hpp>

#include "gameplay/rubbish/RubbishBaseState.h"

namespace K537_Game {

class RubbishGoTrashCanState : public RubbishBaseState {
  TIDY_TYPE_NAME("K537_Game.RubbishGoTrashCanState")

 public:
  static constexpr float kJumpHeight = 1.0f;
  static constexpr float kJumpTime = 0.7f;
  static constexpr float kShrinkScale = 0.4f;
  static constexpr float kShrinkTime = 0.4f;

  explicit RubbishGoTrashCanState(RubbishFsmSystem* fsm) : RubbishBaseState(RubbishState::GoTrashCan, fsm) {}

  void SetPositions(const glm::vec3& start, const glm::vec3& end) {
    startPos = start;
    endPos = end;
  }

  void OnEnterState() override;
  void OnUpdateState() override {}
  void OnExitState() override;

 private:
  glm::vec3 startPos{0.0f};
  glm::vec3 endPos{0.0f};
};

}  // namespace K537_Game
