#pragma once
// A burst of coins (or diamonds) flying from where a reward was granted to a counter of the header.
// Each burst owns its coins only while they fly; they come from the pool of `childPoolType` and go
// back to it as each arrives. The end action is told once, when the last coin has arrived.
//
//   burst->targetPos = goldCounter;
//   burst->StartEffect([](CoinEffectComponent* b) { NodePoolManager::Instance()->RecycleNode(b); });
#include <functional>
#include <vector>

#include "core/config/TemplateRef.h"
#include "core/pool/AbstractPool.h"
#include "core/pool/PoolType.h"

class CoinComponent;

class CoinEffectComponent : public AbstractPool {
  TIDY_COMPONENT("CoinEffectComponent")
  TIDY_TYPE_NAME("CoinEffectComponent")

 public:
  // --- designer fields ---
  TemplateRef Coin;  // the coin template, pooled under childPoolType
  PoolType childPoolType = PoolType::None;
  int num = 10;       // coins per burst
  float time = 0.5f;  // seconds each coin flies

  engine::Weak<engine::Node> targetPos;
  std::function<void(CoinEffectComponent*)> endAction;
  int endActionCount = 0;

  void StartEffect();
  void StartEffect(std::function<void(CoinEffectComponent*)> endAction);
  // Coins of this burst still in the air.
  std::size_t FlyingCount() const { return flying.size(); }

  void Awake() override;
  // A burst taken back early brings its coins home with it: they must not wait in the air for a
  // burst that no longer counts them.
  void RecycleNode() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void moveEnd(CoinComponent* coin);
  void Arrived();
  void Finish();

  std::vector<engine::Weak<CoinComponent>> flying;
};
