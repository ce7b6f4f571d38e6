#pragma once
// A pooled one-shot effect (the unlock burst): plays its particles when it appears and goes back to
// its pool by itself, after `endTime` seconds or, with 0, once the particles have died out.
#include "core/pool/AbstractPool.h"

namespace engine {
class ParticleSystem;
}

namespace K537_Game {

class EffectComponent : public AbstractPool {
  TIDY_COMPONENT("EffectComponent")
  TIDY_TYPE_NAME("K537_Game.EffectComponent")

 public:
  // --- designer fields ---
  float endTime = 0;  // seconds shown; 0: until the particles have stopped

  engine::ParticleSystem* effect = nullptr;
  float currentTime = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void ReuseNode() override { currentTime = 0; }
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace K537_Game
