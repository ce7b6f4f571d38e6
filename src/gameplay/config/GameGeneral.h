#pragma once
// The scene-wide templates of the gameplay: the scene root, the carriers' capacity label and the
// effect played where a house opens.
#include "core/config/ConfigAsset.h"
#include "core/config/TemplateRef.h"

namespace K537_Game {

class GameGeneral : public ConfigAsset {
  TIDY_TYPE_NAME("K537_Game.GameGeneral")

 public:
  TemplateRef Scene;           // the scene root (a LoadComponent), for a scene that has none
  TemplateRef humanComponent;  // kept for the designers; nothing reads it
  TemplateRef bagCapacity;     // the floating capacity label, one copy per carrier
  TemplateRef ShowEffect;      // pooled as PoolType::AppleEffect at boot

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace K537_Game
