#include "extras/offline/OffLineManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/text/TextFormat.h"
#include "core/timer/TimerManager.h"
#include "model/time/RewardClock.h"
#include "platform/clock.h"

namespace Offline {

OffLineManager::OffLineManager() {
  // Coming back from the background is a return like a start; the first check is the boot's own.
  RegEvent(EventEnum::SwitchForeground, [this] {
    if (isInit) CheckOfflineInfo();
  });
  // The absence counts from the moment the game went away, not from the last refresh before it.
  RegEvent(EventEnum::SwitchBackground, [this] {
    if (isInit) RefreshNowTime();
  });
}

void OffLineManager::Init(IOfflineInterface* offlineInterface,
                          K537_Game::IProduceTimeInterface* produceTimeInterface) {
  OfflineInterface = offlineInterface;
  ProduceTimeInterface = produceTimeInterface;
}

std::int64_t OffLineManager::GetOfflineTime() const {
  const std::int64_t last = SaveLastLoginTime.Data();
  if (last == 0) return 0;
  if (last < 0 || last > engine::Clock::kMaxTicks) {
    // Only a damaged save holds such a moment; offering nothing for it is the safe answer, and the
    // next refresh overwrites it.
    ErrLog("SaveLastLoginTime holds an impossible moment: " + std::to_string(last));
    return 0;
  }
  return (engine::Clock::NowTicks() - last) / engine::Clock::kTicksPerSecond;
}

void OffLineManager::StartTime() {
  if (isInit) return;
  isInit = true;
  refreshTimer = TimerManager::Instance().CreateTimer(REFRESHSEC, [this] { RefreshNowTime(); }, TimerType::Loop);
}

void OffLineManager::RefreshNowTime() {
  // The stored moment only moves forward: an absence counts from the latest moment already counted,
  // so a clock put back and forward again, by any number of days, pays nothing. It gives way only once
  // the reward clock has taken an earlier clock as right (a clock once far ahead, now put right).
  K537_Game::RewardClock& clock = K537_Game::RewardClock::Instance();
  clock.Observe();
  const std::int64_t now = engine::Clock::NowTicks();
  const std::int64_t last = SaveLastLoginTime.Data();
  std::int64_t counted = std::max(now, last);
  if (last > engine::Clock::kMaxTicks || (last > now && !clock.IsBehind())) counted = now;
  SaveLastLoginTime.SetValue(counted);
}

void OffLineManager::CheckOfflineInfo() {
  const std::int64_t t = GetOfflineTime();
  offerSecondsData.HoldToRange(0, MAXOFFLINETIME);
  const std::int64_t onRecord = offerSecondsData.Data();
  const bool earns = ProduceTimeInterface && ProduceTimeInterface->ProduceSpeedSec() > 0;
  std::int64_t offered = 0;
  if (t > MINOFFLINETIME && earns) {
    WarnLog(TextFormat::Format("offlineTime:{0}", t));
    offered = onRecord + std::min(t, std::numeric_limits<std::int64_t>::max() - onRecord);
  } else if (onRecord > 0 && !offerShown) {
    offered = onRecord;  // left open when the game last quit
  }
  if (offered <= 0) return;
  offerSecondsData.SetValue(std::min(offered, MAXOFFLINETIME));
  offerShown = true;
  if (OfflineInterface)
    OfflineInterface->ShowUIOffice(offered);
  else
    ErrLog("no one to show the offline earnings to: Init was not called");
  if (t > MINOFFLINETIME) RefreshNowTime();
}

void OffLineManager::OfferTaken() { offerSecondsData.SetValue(0); }

}  // namespace Offline
