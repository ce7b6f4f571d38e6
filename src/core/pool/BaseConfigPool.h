#pragma once
// The base of pooled objects made from a configuration row.
#include "core/component/BaseMonBehaviour.h"
#include "core/pool/IConfigPool.h"

template <class T>
class BaseConfigPool : public BaseMonBehaviour, public IConfigPool<T> {
 public:
  const T* ConfigInfo() const override { return configInfo; }
  void Init(const T& config) override { configInfo = &config; }
  void RecycleNode() override {}
  void ReuseNode() override {}

 private:
  const T* configInfo = nullptr;
};
