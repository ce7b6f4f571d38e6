#pragma once
// A patch of walkable ground. Its collider carries the tag "Ground" (the carriers' ground probe looks
// for it); rubbish may be spawned on it once what its unlock type names is open.
#include "core/component/BaseMonBehaviour.h"
#include "model/world/UnlockType.h"

namespace K537_Game {

class RubbishComponent;

class WalkGroundComponent : public BaseMonBehaviour {
  TIDY_COMPONENT("WalkGroundComponent")
  TIDY_TYPE_NAME("K537_Game.WalkGroundComponent")

 public:
  static constexpr float kMaxRadius = 0.55f;  // how far from the patch's origin a piece may lie

  // --- designer fields ---
  bool CanCreateRubbish = true;  // cleared for patches inside a house, whatever the designer set
  UnlockType unlockType = UnlockType::None;

  int worldID = 0;  // set by the enclosing level

  // A piece of any kind lying on this patch, at most kMaxRadius from its origin at the origin's
  // height; nullptr when no piece could be had.
  RubbishComponent* CreateRubbish();

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace K537_Game
