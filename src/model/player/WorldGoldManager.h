#pragma once
// A wallet of gold (double: it grows by powers of ten) and diamonds (int). The game has one, for world
// number 0, shared by every world.
#include "core/LogClass.h"
#include "core/save/SaveDoubleData.h"
#include "core/save/SaveIntData.h"
#include "model/player/GoldChangeType.h"
#include "model/player/GoldLedger.h"
#include "model/player/IGoldInterface.h"

namespace PlayerInfo {

class WorldGoldManager : public LogClass, public IGoldInterface {
  TIDY_TYPE_NAME("PlayerInfo.WorldGoldManager")

 public:
  // What a saved balance is held to on load (nothing the game pays comes near either).
  static constexpr double kMaxGold = 1e300;
  static constexpr int kMaxDiamond = 1'000'000'000;

  explicit WorldGoldManager(int worldID);

  double Gold() const override { return gold.Data(); }
  int Diamond() const override { return diamond.Data(); }

  using IGoldInterface::AddGold;
  using IGoldInterface::AddPrize;
  // No clamp, no lower bound; GetGold is emitted on every call, zero and negative amounts included,
  // with the whole gold that reached the balance. The balance holds whole gold only: the fraction of
  // an amount (a +5% bonus on 10 gold a piece) is carried until it makes a whole coin, so what the
  // counters show is exactly what a price is compared with.
  // Only NaN and infinities are refused (with an error line): they would poison the saved balance.
  void AddGold(double addGold, K537_Game::GoldChangeType getType) override;
  // The fraction carried towards the next whole coin, in [0, 1).
  double GoldCarry() const { return goldCarry; }
  // Held to the int range at both ends rather than wrapping.
  void AddDiamond(int addDiamond) override;
  void AddPrize(K537_Game::PrizeType prizeType, double count, K537_Game::GoldChangeType why) override;
  // What reached the balance since the game started, per reason.
  const GoldLedger& Ledger() const { return ledger; }

  bool CheckEnoughCount(double count, bool isShowMessage) {
    return CheckEnoughCount(K537_Game::PrizeType::Gold, count, isShowMessage);
  }
  bool CheckEnoughCount(K537_Game::PrizeType prizeType, double count, bool isShowMessage) override;

  int WorldID() const { return worldID; }

 private:
  SaveDoubleData gold;
  SaveIntData diamond;
  int worldID;
  double goldCarry = 0;
  GoldLedger ledger;
};

}  // namespace PlayerInfo
