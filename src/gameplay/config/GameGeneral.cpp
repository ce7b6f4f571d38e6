/*
 * Maps the four scene-wide template paths to their config field names and registers the asset with
 * the config registry.
 */
#include "gameplay/config/GameGeneral.h"

#include "core/config/ConfigRegistry.h"

namespace K537_Game {

void GameGeneral::Fields(engine::FieldVisitor& v) {
  v.Field("Scene", Scene.path);
  v.Field("humanComponent", humanComponent.path);
  v.Field("bagCapacity", bagCapacity.path);
  v.Field("ShowEffect", ShowEffect.path);
}

TIDY_REGISTER_CONFIG(GameGeneral)

}  // namespace K537_Game
