#pragma once
// The machine of one piece of rubbish. It never changes state on its own: every transfer is asked
// for by the piece, its carrier or one of its states.
#include <glm/glm.hpp>
#include <memory>

#include "core/fsm/FsmSystem.h"
#include "gameplay/rubbish/RubbishState.h"

namespace engine {
class Node;
}

namespace K537_Game {

class IBagUIInter;
class RubbishComponent;
class RubbishMoveCollectTopState;
class RubbishInBagState;
class RubbishMoveCollectState;
class RubbishGoTrashCanState;

class RubbishFsmSystem : public FsmSystem<RubbishState> {
  TIDY_TYPE_NAME("K537_Game.RubbishFsmSystem")

 public:
  explicit RubbishFsmSystem(engine::Node* go) : Go(go) {}

  // The machine of the piece on `go`, with all six states, resting in None.
  static std::unique_ptr<RubbishFsmSystem> CreateRubbishFsm(engine::Node* go);

  // The piece has just been counted into the carrier's bag model: a stack slot if there is one,
  // then up to the carrier's top node.
  void TransferMoveCollectTopState(IBagUIInter* bagInter);
  void TransferGoTrashCanState(const glm::vec3& startPos, const glm::vec3& endPos);

  RubbishComponent* Rubbish() const;

  engine::Node* const Go;

 private:
  void OnTransferred() override;

  RubbishMoveCollectTopState* moveCollectTopState = nullptr;
  RubbishInBagState* inBagState = nullptr;
  RubbishMoveCollectState* moveCollectState = nullptr;
  RubbishGoTrashCanState* goTrashCanState = nullptr;
};

}  // namespace K537_Game
