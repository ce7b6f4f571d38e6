/*
 * Reads the store's config rows and carries out what they offer. Init sets up two saved values,
 * the advertisements left and the tick of the last refill, which GetDiamondAD later draws on. Rows
 * found through GetStoreList or GetStoreInfo are handed back by the caller to GetDiamondAD or Buy,
 * depending on their kind. Both settle the cost, a count or diamonds, before they pay out, and do
 * so only once every check has passed.
 */
#include "extras/store/StoreManager.h"

#include <charconv>

#include "core/config/ConfigManager.h"
#include "core/device/SystemManager.h"
#include "model/time/RewardClock.h"
#include "core/message/MessageSeam.h"
#include "core/text/TextFormat.h"
#include "extras/store/StoreConfig.h"
#include "model/buff/BuffManager.h"
#include "model/player/PlayerManager.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace Store {

namespace {

// Trims spaces by hand because from_chars skips none. The whole remainder must be a number: " 12 "
// reads as 12, while "12x", an empty text or a value too large for int gives none.
std::optional<int> ParseInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

void StoreManager::Init(K537_Game::IProduceTimeInterface* produceTimeInterface) {
  ProduceTimeInterface = produceTimeInterface;
  // Created once, so a repeated Init keeps the same save objects and only swaps the production
  // source.
  if (!adPlayCountData) adPlayCountData = std::make_unique<SaveIntData>("StoreManager_adPlayCountData", MaxCount);
  if (!spinLastResetTickData)
    spinLastResetTickData = std::make_unique<SaveLongData>("StoreManager_SpinLastResetTickData", 0);
  // Brings a saved count outside 0 to 3 back into range before anything reads it.
  adPlayCountData->HoldToRange(0, MaxCount);
  if (K537_Game::RewardClock::Instance().IsDailyResetDue(*spinLastResetTickData)) {
    adPlayCountData->SetValue(MaxCount);
    // Stamped together with the refill; without it the next Init would find the reset still due
    // and refill again.
    spinLastResetTickData->SetValue(engine::Clock::NowTicks());
  }
}

std::vector<int> StoreManager::GetStoreList(StoreType type) const {
  std::vector<int> ids;
  if (const StoreConfig* table = ConfigManager::GetConfig<StoreConfig>())
    for (const StoreConfigInfo& row : table->tableList)
      if (row.StoreType == type) ids.push_back(row.ID);
  return ids;
}

const StoreConfigInfo* StoreManager::GetStoreInfo(int id) const {
  const StoreConfig* table = ConfigManager::GetConfig<StoreConfig>();
  return table ? table->GetConfigInfoByKey(id) : nullptr;
}

std::optional<std::pair<int, int>> StoreManager::DiamondRange(std::string_view otherArg) {
  const std::size_t semicolon = otherArg.find(';');
  // A lone number is no range. Anything after a second semicolon is ignored, so "3;8;1" reads as
  // (3, 8).
  if (semicolon == std::string_view::npos) return std::nullopt;
  std::string_view second = otherArg.substr(semicolon + 1);
  if (const std::size_t more = second.find(';'); more != std::string_view::npos) second = second.substr(0, more);
  const std::optional<int> a = ParseInt(otherArg.substr(0, semicolon));
  const std::optional<int> b = ParseInt(second);
  // The upper bound is exclusive when drawn, so "5;5" would hold no value and is refused like an
  // unreadable one.
  if (!a || !b || *a >= *b) return std::nullopt;
  return std::pair{*a, *b};
}

bool StoreManager::GetDiamondAD(const StoreConfigInfo& row, int& DiamondNum) {
  DiamondNum = 0;
  // Also covers a call before Init: LeftCount is then 0, so adPlayCountData is not null below this
  // line.
  if (LeftCount() <= 0) return false;
  // A row whose range cannot be read would take the player's advertisement for nothing.
  const std::optional<std::pair<int, int>> range = DiamondRange(row.OtherArg);
  if (!range) {
    ErrLog(TextFormat::Format("row {0}: OtherArg \"{1}\" is not a range; no diamonds paid", row.ID, row.OtherArg));
    return false;
  }
  adPlayCountData->SetValue(adPlayCountData->Data() - 1);
  DiamondNum = engine::Random::Range(range->first, range->second);
  PlayerInfo::PlayerManager::Instance().GoldInterface().AddDiamond(DiamondNum);
  return true;
}

double StoreManager::MoneyOf(const StoreConfigInfo& row) const {
  // With a production of 5 a second and a Value of 600 this gives 3000; without a production
  // source it gives 0.
  return (ProduceTimeInterface ? ProduceTimeInterface->ProduceSpeedSec() : 0) * row.Value;
}

std::optional<double> StoreManager::Buy(const StoreConfigInfo& row) {
  // Advertisement rows are turned away here, before the wallet is touched; they pay out through
  // GetDiamondAD.
  if (row.StoreType != StoreType::GetTimeMoney && row.StoreType != StoreType::TimeSpeedUp) {
    WarnLog(TextFormat::Format("row {0} ({1}) is not for sale", row.ID, row.StoreType));
    return std::nullopt;
  }
  PlayerInfo::PlayerManager& player = PlayerInfo::PlayerManager::Instance();
  PlayerInfo::IGoldInterface& wallet = player.GoldInterface();
  if (!wallet.CheckEnoughCount(row.PrizeType, row.Prize, true)) return std::nullopt;
  // Rows priced in another currency were refused by the table's check at load; the diamonds must
  // cover the price too, or the purchase would leave a negative diamond balance.
  if (row.PrizeType != K537_Game::PrizeType::Diamond &&
      !wallet.CheckEnoughCount(K537_Game::PrizeType::Diamond, row.Prize, true))
    return std::nullopt;
  SystemManager::Instance().PlayButtonVibrate();
  wallet.AddDiamond(-row.Prize);
  if (row.StoreType == StoreType::TimeSpeedUp) {
    Buff::BuffManager::Instance().AddBuffTime(Buff::BuffType::Boost, static_cast<float>(row.Value));
    MessageSeam::Show(kBoughtMessage);
    return 0.0;
  }
  // Worked out once, so the amount returned is the amount credited.
  const double gold = MoneyOf(row);
  wallet.AddGold(gold, K537_Game::GoldChangeType::StoreBuy);
  return gold;
}

std::optional<std::string> StoreManager::DurationText(int seconds) {
  // Division drops the remainder: 7199 seconds show as "1h" and 90000 as "1d". Testing the largest
  // unit first keeps a day from showing as "24h".
  constexpr int kMinute = 60, kHour = 3600, kDay = 86400;
  if (seconds >= kDay) return TextFormat::Format("{0}d", seconds / kDay);
  if (seconds >= kHour) return TextFormat::Format("{0}h", seconds / kHour);
  if (seconds >= kMinute) return TextFormat::Format("{0}m", seconds / kMinute);
  return std::nullopt;
}

}  // namespace Store
