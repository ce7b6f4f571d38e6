#pragma once
// The base of the components living in NodePoolManager's pools (coins, floating texts, effects).
#include "core/component/BaseMonBehaviour.h"
#include "core/pool/IPoolInter.h"

class AbstractPool : public BaseMonBehaviour, public IPoolInter {
  TIDY_TYPE_NAME("AbstractPool")

 public:
  ~AbstractPool() override;
  PoolType GetPoolType() const override { return poolType; }
  void SetPoolType(PoolType type) override { poolType = type; }
  void RecycleNode() override {}
  void ReuseNode() override {}
  void Fields(engine::FieldVisitor& v) override;

 protected:
  PoolType poolType = PoolType::None;
};
