/*
 * Takes a random piece from the rubbish table, parented to this patch, and scatters it around the
 * patch's origin.
 */
#include "gameplay/level/WalkGroundComponent.h"

#include <cmath>

#include "core/config/ConfigManager.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/rubbish/RubbishConfig.h"
#include "platform/random.h"
#include "platform/resources.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(WalkGroundComponent)

void WalkGroundComponent::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("CanCreateRubbish", CanCreateRubbish);
  v.Field("unlockType", unlockType);
}

RubbishComponent* WalkGroundComponent::CreateRubbish() {
  RubbishConfig* table = ConfigManager::GetConfig<RubbishConfig>();
  RubbishComponent* piece = table ? table->GetRandomNode(node()) : nullptr;
  // Covers both a missing table and a table that had no piece to give.
  if (!piece) return nullptr;
  // The radius is drawn uniformly, not by area: pieces gather towards the patch's centre.
  const float angle = glm::radians(engine::Random::Range(0.0f, 360.0f));
  const float radius = engine::Random::Range(0.0f, kMaxRadius);
  // The position is relative to the patch: an angle of 90 degrees and a radius of 0.4 give about
  // (0.4, 0, 0).
  piece->node()->SetLocalPosition({radius * std::sin(angle), 0.0f, radius * std::cos(angle)});
  return piece;
}

}  // namespace K537_Game
