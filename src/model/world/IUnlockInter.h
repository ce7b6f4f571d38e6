#pragma once
// An unlock paid progressively from a pad: it remembers what was paid so far.
#include "model/world/IUnlockInterface.h"

namespace K537_Game {

class IUnlockInter : public IUnlockInterface {
 public:
  virtual double ReadyCostGold() const = 0;
  // One payment step offering `gold`; see WorldInfo and BaseHouse.
  virtual void CostGold(double gold) = 0;
};

}  // namespace K537_Game
