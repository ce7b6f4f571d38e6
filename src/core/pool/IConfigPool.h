#pragma once
// A pooled object made from a configuration row: the row tells it what it is (which rubbish, which
// trash can). Rows live as long as their table, which is the whole process.
#include "core/pool/IPool.h"

template <class T>
class IConfigPool : public IPool {
 public:
  virtual const T* ConfigInfo() const = 0;
  virtual void Init(const T& config) = 0;
};
