#pragma once
// The game's one door to advertisements: rewarded ones for a reason (AdWatchType), interstitials
// after many button presses or a long idle spell, and the banner. While the player has no-ads (bought
// for ever, or a running no-ads buff) every advertisement is skipped and a rewarded one's reward is
// given at once. A rewarded advertisement that is not ready may be told to the player
// ("Message_NoReadyAD"); the game never retries one by itself.
//
//   AdManager::Instance()->ShowRewardAd(AdWatchType::Offline, [this](AdWatchType) { Pay(2); }, true);
//
// Attached to the GameManager object at boot. It is the button-press counter's interstitial asker.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/SingletonMonoBehavior.h"
#include "core/ads/AdWatchType.h"
#include "core/component/IInterstitialAsker.h"
#include "core/save/SaveBoolData.h"

class AdManager : public SingletonMonoBehavior<AdManager>, public IInterstitialAsker {
  TIDY_COMPONENT("AdManager")
  TIDY_TYPE_NAME("AdManager")

 public:
  // Store product ids of the two no-ads purchases.
  static constexpr std::string_view NOADSLITE = "noadslite";
  static constexpr std::string_view NOADSPLUS = "noadsplus";

  ~AdManager() override;
  void Init() override;
  void OnDestroy() override;

  // The player bought no-ads ("isNoAdd").
  bool isForeverNoAdd() const;
  // Bought, or the no-ads buff runs.
  bool isNoAdd() const;
  // "isNoAdd" only ever goes from false to true.
  void SetForeverNoAdd();

  // The action runs when the player has watched the advertisement (or at once with no-ads). With
  // nothing ready, showmessage tells the player so; the action is not called.
  void ShowRewardAd(AdWatchType adWatchType, std::function<void(AdWatchType)> action, bool showmessage);
  void ShowRewardAd(AdWatchType adWatchType, std::function<void()> action, bool showmessage);
  // The same with arguments handed through to the callback; an unready advertisement is always told.
  template <class T>
  void ShowRewardAd(AdWatchType adWatchType, std::function<void(AdWatchType, const std::vector<T>&)> callFun,
                    std::vector<T> arg) {
    std::function<void(AdWatchType)> forward;
    if (callFun)
      forward = [callFun = std::move(callFun), arg = std::move(arg)](AdWatchType type) { callFun(type, arg); };
    ShowRewardAd(adWatchType, std::move(forward), true);
  }

  // A rewarded advertisement is on screen; its answer is still to come.
  bool IsRewardAdPlaying() const;

  void ShowInterstitialAD() override;
  bool IsBannerADReady() const;
  void ShowBannerAD();
  void HideBannerAD();

  // The model answers whether the no-ads buff runs (the boot registers it); without one, it never does.
  static void SetNoAdBuffCheck(std::function<bool()> check) { noAdBuffCheck() = std::move(check); }

 private:
  static std::function<bool()>& noAdBuffCheck();
  void ShowNotReadyMessage() const;

  std::unique_ptr<SaveBoolData> isNoAddData;
};
