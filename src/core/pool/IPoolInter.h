#pragma once
// A pooled object of NodePoolManager: it knows which kind of pool it goes back to.
#include "core/pool/IPool.h"
#include "core/pool/PoolType.h"

class IPoolInter : public IPool {
 public:
  virtual PoolType GetPoolType() const = 0;
  virtual void SetPoolType(PoolType type) = 0;
};
