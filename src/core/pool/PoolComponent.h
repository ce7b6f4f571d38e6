#pragma once
// A pool of NodePoolManager: its clones carry an AbstractPool that knows the pool's kind.
#include "core/pool/BasePoolComponent.h"
#include "core/pool/PoolType.h"

class PoolComponent : public BasePoolComponent {
  TIDY_COMPONENT("PoolComponent")
  TIDY_TYPE_NAME("PoolComponent")

 public:
  ~PoolComponent() override;
  IPool* GetPoolComponent(engine::Node& childNode) override;

  PoolType poolType = PoolType::None;
};
