#pragma once
// The one wallet every earner and spender talks to. It never refuses a change: spenders ask
// CheckEnoughCount first and then add a negative amount.
#include "model/player/PrizeType.h"

namespace PlayerInfo {

class IGoldInterface {
 public:
  virtual ~IGoldInterface() = default;
  virtual double Gold() const = 0;
  virtual int Diamond() const = 0;
  virtual void AddGold(double addGold) = 0;
  virtual void AddDiamond(int addDiamond) = 0;
  // Gold adds gold; every other kind adds diamonds, truncated toward zero.
  virtual void AddPrize(K537_Game::PrizeType prizeType, double addNum) = 0;
  // count <= balance; with isShowMessage a shortfall is told to the player.
  virtual bool CheckEnoughCount(K537_Game::PrizeType prizeType, double count, bool isShowMessage) = 0;
};

}  // namespace PlayerInfo
