/*
 * Puts the no-ads check in front of the platform's advertisement calls. Rewarded, interstitial and
 * banner requests ask isNoAdd() before they reach engine::Ads; with no-ads a rewarded request pays
 * out at once, while the other two simply return. The saved flag behind that check is created in
 * Init(), which also installs this object as the press counter's asker. Both OnDestroy() and the
 * destructor withdraw it.
 */
#include "core/ads/AdManager.h"

#include <string>

#include "core/component/BaseMonBehaviour.h"
#include "core/config/ConfigManager.h"
#include "core/language/LanguageConfig.h"
#include "core/message/MessageSeam.h"
#include "platform/ads.h"
#include "platform/log.h"
#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(AdManager)

AdManager::~AdManager() {
  // A scene torn down whole may skip OnDestroy; the counter must not keep asking a dead object.
  if (BaseMonBehaviour::InterstitialAsker() == this) BaseMonBehaviour::SetInterstitialAsker(nullptr);
}

// The function-local static is built on first use, so the check can be registered before an
// AdManager exists.
std::function<bool()>& AdManager::noAdBuffCheck() {
  static std::function<bool()> check;
  return check;
}

void AdManager::Init() {
  // A repeated Init() keeps the flag already loaded; before the first one, isForeverNoAdd()
  // answers false.
  if (!isNoAddData) isNoAddData = std::make_unique<SaveBoolData>("isNoAdd", false);
  BaseMonBehaviour::SetInterstitialAsker(this);
}

void AdManager::OnDestroy() {
  // Only the current asker clears the slot, so a duplicate component being destroyed leaves the
  // winner registered.
  if (BaseMonBehaviour::InterstitialAsker() == this) BaseMonBehaviour::SetInterstitialAsker(nullptr);
  SingletonMonoBehavior<AdManager>::OnDestroy();
}

bool AdManager::isForeverNoAdd() const { return isNoAddData && isNoAddData->Data(); }

bool AdManager::isNoAdd() const {
  if (isForeverNoAdd()) return true;
  const auto& check = noAdBuffCheck();
  return check && check();
}

void AdManager::SetForeverNoAdd() {
  if (isNoAddData) isNoAddData->SetValue(true);
}

void AdManager::ShowRewardAd(AdWatchType adWatchType, std::function<void(AdWatchType)> action, bool showmessage) {
  // The count restarts on every path, even when nothing is shown: a player at 15 presses needs 21
  // more before an interstitial is asked for.
  BaseMonBehaviour::PressButtonCount = 0;
  if (isNoAdd()) {
    Log("isNoAdd is true pass AD");
    if (action) action(adWatchType);
    return;
  }
  if (engine::Ads::IsRewardedReady()) {
    // The result comes frames later; the action's owner guards itself against being gone by then.
    engine::Ads::ShowRewarded(engine::EnumName(adWatchType),
                              [adWatchType, action = std::move(action)](engine::AdResult result) {
                                switch (result) {
                                  case engine::AdResult::Watched:
                                    if (action) action(adWatchType);
                                    break;
                                  case engine::AdResult::Failed:
                                    engine::log::Info("播放视频失败");
                                    break;
                                  case engine::AdResult::Closed:
                                    break;  // closed before the end: no reward, nothing to say
                                }
                              });
    return;
  }
  if (showmessage) ShowNotReadyMessage();
}

void AdManager::ShowRewardAd(AdWatchType adWatchType, std::function<void()> action, bool showmessage) {
  std::function<void(AdWatchType)> forward;
  // An empty action leaves forward empty too; a wrapper around it would pass the null test and
  // throw when the reward is paid.
  if (action) forward = [action = std::move(action)](AdWatchType) { action(); };
  ShowRewardAd(adWatchType, std::move(forward), showmessage);
}

void AdManager::ShowNotReadyMessage() const {
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  MessageSeam::Show(texts ? texts->GetStringContent("Message_NoReadyAD") : std::string("Message_NoReadyAD"));
}

void AdManager::ShowInterstitialAD() {
  // Reset ahead of the no-ads check, since a count left above PRESSMAXCOUNT would make every
  // further press ask again.
  BaseMonBehaviour::PressButtonCount = 0;
  if (isNoAdd()) {
    Log("isNoAdd is true pass AD");
    return;
  }
  engine::Ads::ShowInterstitial();
}

bool AdManager::IsRewardAdPlaying() const { return engine::Ads::IsRewardPlaying(); }

bool AdManager::IsBannerADReady() const { return engine::Ads::IsBannerReady(); }

void AdManager::ShowBannerAD() {
  if (isNoAdd()) {
    Log("isNoAdd is true pass AD");
    return;
  }
  engine::Ads::ShowBanner();
}

void AdManager::HideBannerAD() { engine::Ads::HideBanner(); }
