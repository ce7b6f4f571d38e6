#include "gameplay/rubbish/RubbishGoTrashCanState.h"

#include "core/config/ConfigManager.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/rubbish/RubbishConfig.h"
#include "gameplay/rubbish/RubbishFsmSystem.h"
#include "platform/tween.h"

namespace K537_Game {

void RubbishGoTrashCanState::OnEnterState() {
  SetColliderEnabled(false);
  // A piece released before it finished shrinking into the bag would otherwise be scaled by two
  // tweens at once.
  engine::Tweens::Kill(moveNode);
  moveNode->SetPosition(startPos);
  RubbishComponent* piece = rubbishComponent;
  engine::Sequence jump = engine::Tweens::NewSequence();
  jump.Append(engine::Tweens::Jump(moveNode, endPos, kJumpHeight, 1, kJumpTime))
      .Join(engine::Tweens::Scale(moveNode, kShrinkScale, kShrinkTime));
  jump.SetTarget(moveNode);
  jump.OnComplete([piece] {
    if (auto* table = ConfigManager::GetConfig<RubbishConfig>()) table->RecycleNode(piece);
  });
}

void RubbishGoTrashCanState::OnExitState() { engine::Tweens::Kill(moveNode); }

}  // namespace K537_Game
