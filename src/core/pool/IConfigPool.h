#pragma once
// A pooled object made from a configuration row: the row tells it what it is (which rubbish, which
// trash can). Rows live as long as their table, which is the whole process.
// IPool is a virtual base so that a component that is a pooled object already (a carrier) and also
// made from a row has one set of pool hooks, which the pool can find.
#include "core/pool/IPool.h"

template <class T>
class IConfigPool : public virtual IPool {
 public:
  virtual const T* ConfigInfo() const = 0;
  virtual void Init(const T& config) = 0;
};
