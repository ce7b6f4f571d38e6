#pragma once
// The stack slots on a carrier's back, in the bag node's local space: slot i holds the (i+1)-th
// visible piece, so the list's length is the most pieces a carrier shows.
#include <glm/glm.hpp>
#include <vector>

#include "core/config/ConfigAsset.h"

namespace K537_Game {

class BagPosConfig : public ConfigAsset {
  TIDY_TYPE_NAME("K537_Game.BagPosConfig")

 public:
  std::vector<glm::vec3> localPosList;

  void Fields(engine::FieldVisitor& v) override { v.Field("localPosList", localPosList); }
};

}  // namespace K537_Game
