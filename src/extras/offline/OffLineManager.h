#pragma once
// Keeps the last moment the game was seen running and offers the gold earned while it was away.
//
// After the boot the moment is stored every 2 s of game time, so it lags real time by at most about
// 2 s while playing and stands still while the game is closed or in the background. When the player
// is back after more than a minute and the town earns something, the offline form is opened with the
// seconds away, and the moment is stored at once so the same absence is never offered twice.
//
//   OffLineManager::Instance().Init(&GameStateMgr::Instance(), &WorldManager::Instance());
//   OffLineManager::Instance().CheckOfflineInfo();
//   OffLineManager::Instance().StartTime();
#include <cstdint>
#include <memory>

#include "core/Singleton.h"
#include "core/save/SaveLongData.h"
#include "core/timer/TimeInfo.h"
#include "extras/offline/IOfflineInterface.h"
#include "model/world/IProduceTimeInterface.h"

namespace Offline {

class OffLineManager : public Singleton<OffLineManager> {
  TIDY_TYPE_NAME("Offline.OffLineManager")

 public:
  static constexpr float OFFLINEADRATIO = 2.0f;
  static constexpr float OFFLINEDIAMONDRATIO = 3.0f;
  static constexpr int OFFLINEDIAMONDCOST = 50;
  // Seconds of production paid at most.
  static constexpr std::int64_t MAXOFFLINETIME = 300;
  // An absence must be longer than this to be offered.
  static constexpr std::int64_t MINOFFLINETIME = 60;
  static constexpr float REFRESHSEC = 2.0f;

  // Latest moment counted as seen running, local clock ticks; 0 before the first run stored one.
  SaveLongData SaveLastLoginTime{"SaveLastLoginTime", 0};
  // Seconds on offer and not yet collected: an offer outlives a quit with its panel open, and a
  // second absence adds to it. Held to MAXOFFLINETIME, all the form pays for.
  SaveLongData offerSecondsData{"OffLineManager_offerSeconds", 0};

  IOfflineInterface* OfflineInterface = nullptr;
  K537_Game::IProduceTimeInterface* ProduceTimeInterface = nullptr;

  void Init(IOfflineInterface* offlineInterface, K537_Game::IProduceTimeInterface* produceTimeInterface);

  // Whole seconds from the stored moment to now: 0 on the first run, negative when the clock went back.
  std::int64_t GetOfflineTime() const;
  // Starts the 2 s refresh, once.
  void StartTime();
  void RefreshNowTime();
  void CheckOfflineInfo();
  // The form paid the offer (or found it worth nothing): it is not offered again.
  void OfferTaken();
  bool IsInit() const { return isInit; }

 private:
  friend class Singleton<OffLineManager>;
  OffLineManager();

  bool isInit = false;
  bool offerShown = false;  // this run has shown the offer on record
  std::shared_ptr<TimeInfo> refreshTimer;
};

}  // namespace Offline
