#pragma once
// The store's offers by kind, the purchases for diamonds, and the day's diamond advertisements:
// three per local calendar day, refilled at the first start of a new day (only at start).
//
//   StoreManager::Instance().Init(&WorldManager::Instance());
//   for (int id : StoreManager::Instance().GetStoreList(StoreType::TimeSpeedUp)) ...
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "core/save/SaveIntData.h"
#include "core/save/SaveLongData.h"
#include "extras/store/StoreConfigInfo.h"
#include "model/world/IProduceTimeInterface.h"

namespace Store {

class StoreManager : public Singleton<StoreManager> {
  TIDY_TYPE_NAME("Store.StoreManager")

 public:
  // How much the boost multiplies gold per piece, as the store shows it.
  static constexpr float PRODUCTRATIO = 2.0f;
  static constexpr int MaxCount = 3;
  // The toast after a boost purchase.
  static constexpr std::string_view kBoughtMessage = "purchase succeeds";

  K537_Game::IProduceTimeInterface* ProduceTimeInterface = nullptr;

  void Init(K537_Game::IProduceTimeInterface* produceTimeInterface);

  // Diamond advertisements left today (0 before Init).
  int LeftCount() const { return adPlayCountData ? adPlayCountData->Data() : 0; }
  std::int64_t SpinLastResetTickData() const { return spinLastResetTickData ? spinLastResetTickData->Data() : 0; }

  // Row ids of that kind, in table order.
  std::vector<int> GetStoreList(StoreType type) const;
  // The first row with that id; nullptr (the table logs it) when there is none.
  const StoreConfigInfo* GetStoreInfo(int id) const;

  // One of the day's diamond advertisements paid: a to b - 1 diamonds from the row's "a;b". False,
  // with 0 diamonds, when none is left or the row's range does not read (then no count is used).
  bool GetDiamondAD(const StoreConfigInfo& row, int& DiamondNum);

  // Buys a gold or boost row: the wallet checks the balance in the row's currency (and tells the
  // player when it is short), the price is taken in diamonds, then the row's gold is paid or its
  // boost seconds added. Answers the gold paid (0 for a boost), none when nothing was bought.
  std::optional<double> Buy(const StoreConfigInfo& row);

  // Gold a GetTimeMoney row is worth now.
  double MoneyOf(const StoreConfigInfo& row) const;
  // "a;b" -> (a, b) when both read and a < b.
  static std::optional<std::pair<int, int>> DiamondRange(std::string_view otherArg);
  // A span in its largest whole unit: "2h" for 7200 s, "1d" for 86400 s; none below a minute.
  static std::optional<std::string> DurationText(int seconds);

 private:
  friend class Singleton<StoreManager>;
  StoreManager() = default;

  std::unique_ptr<SaveIntData> adPlayCountData;
  std::unique_ptr<SaveLongData> spinLastResetTickData;
};

}  // namespace Store
