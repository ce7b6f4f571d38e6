#pragma once
// A world that can also grant one more item slot. A type list that holds AddItem needs one.
#include "model/fly/IFlyInterface.h"

namespace FlyGold {

class ICompoundFlyInterface : public IFlyInterface {
 public:
  // No further item slot can be added.
  virtual bool IsIteMax() = 0;
  virtual bool AddMaxItem() = 0;
};

}  // namespace FlyGold
