#pragma once
// The component a clone of a NodePoolManager pool gets when its template brought no AbstractPool.
#include "core/pool/AbstractPool.h"

class Pool : public AbstractPool {
  TIDY_COMPONENT("Pool")
  TIDY_TYPE_NAME("Pool")

 public:
  ~Pool() override;
};
