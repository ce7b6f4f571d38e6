#pragma once
// The one wallet every earner and spender talks to. It never refuses a change: spenders ask
// CheckEnoughCount first and then add a negative amount.
#include "model/player/GoldChangeType.h"
#include "model/player/PrizeType.h"

namespace PlayerInfo {

class IGoldInterface {
 public:
  virtual ~IGoldInterface() = default;
  virtual double Gold() const = 0;
  virtual int Diamond() const = 0;
  // `why` says where gold came from or went to; the game's callers always name it (no reason is for
  // tools and tests).
  virtual void AddGold(double addGold, K537_Game::GoldChangeType why) = 0;
  void AddGold(double addGold) { AddGold(addGold, K537_Game::GoldChangeType::None); }
  virtual void AddDiamond(int addDiamond) = 0;
  // Gold adds gold (for `why`); every other kind adds diamonds, truncated toward zero.
  virtual void AddPrize(K537_Game::PrizeType prizeType, double addNum, K537_Game::GoldChangeType why) = 0;
  void AddPrize(K537_Game::PrizeType prizeType, double addNum) {
    AddPrize(prizeType, addNum, K537_Game::GoldChangeType::None);
  }
  // count <= balance; with isShowMessage a shortfall is told to the player.
  virtual bool CheckEnoughCount(K537_Game::PrizeType prizeType, double count, bool isShowMessage) = 0;
};

}  // namespace PlayerInfo
