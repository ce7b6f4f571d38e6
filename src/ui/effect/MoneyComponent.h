#pragma once
// A pooled money effect that goes back to its pool by itself, 5 s after it appears.
#include <memory>

#include "core/pool/AbstractPool.h"

class TimeInfo;

class MoneyComponent : public AbstractPool {
  TIDY_COMPONENT("MoneyComponent")
  TIDY_TYPE_NAME("MoneyComponent")

 public:
  static constexpr float kLifeTime = 5.0f;

  std::shared_ptr<TimeInfo> time;

  void OnEnable() override;
  void RecycleNode() override { StopTimer(); }
  void OnDestroy() override;

 private:
  void StopTimer();
};
