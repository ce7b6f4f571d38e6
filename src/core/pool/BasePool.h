#pragma once
// The pooled-object component a clone gets when its template brought none.
#include "core/component/BaseMonBehaviour.h"
#include "core/pool/IPool.h"

class BasePool : public BaseMonBehaviour, public IPool {
  TIDY_COMPONENT("BasePool")
  TIDY_TYPE_NAME("BasePool")

 public:
  ~BasePool() override;
  void RecycleNode() override {}
  void ReuseNode() override {}
};
