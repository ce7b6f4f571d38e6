#pragma once
// What the flying-reward scheduler asks of the world it runs in.
#include "model/fly/FlyRewardType.h"

namespace FlyGold {

class IFlyInterface {
 public:
  virtual ~IFlyInterface() = default;
  virtual bool IsFlyStart() = 0;
  virtual float GetFlyBuffTime(FlyRewardType type) = 0;  // seconds
  virtual float GetFlyRatio(FlyRewardType type) = 0;     // strength
};

}  // namespace FlyGold
