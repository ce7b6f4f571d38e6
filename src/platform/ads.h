#pragma once
// Advertisement facility: rewarded, interstitial and banner advertisements.
//
// The build carries no advertising SDK; what stands behind this header is a simulated network that
// behaves the way the game must be ready for. Its behaviour is chosen per run (the command line's
// --ads, or SetMode in tests):
//   Watch     every advertisement is ready; a rewarded one plays for WatchSeconds() of unscaled time
//             and ends watched (the player earned the reward)
//   Close     ready, but the player closes the rewarded one before the end: no reward
//   Fail      ready, but the rewarded one fails while showing
//   NotReady  nothing is ever ready; show requests are refused
//
//   engine::Ads::ShowRewarded("Offline", [](engine::AdResult r) { if (r == engine::AdResult::Watched) ... });
//
// While an advertisement plays, a desktop run shows a dark full-screen stand-in over the game with the
// seconds left (it also keeps touches off the game); headless runs show nothing.
//
// The result never arrives inside ShowRewarded: like a network's, it comes in a later frame, on the
// frame thread (a routine on the main runner). While one rewarded advertisement plays, none other is
// ready. A result that is pending when its frame loop goes away is dropped without a call.
// Frame thread only. Implemented in platform/ads/SimulatedAds.cpp.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/enum_names.h"

namespace engine {

enum class AdsMode { Watch, Close, Fail, NotReady };
TIDY_ENUM_NAMES(AdsMode, Watch, Close, Fail, NotReady)

enum class AdResult { Watched, Closed, Failed };
TIDY_ENUM_NAMES(AdResult, Watched, Closed, Failed)

// What the simulated network was asked to do, for tests and the debug log.
struct AdsRecord {
  int rewardedShown = 0;
  int interstitialShown = 0;
  int bannerShown = 0;
  std::string lastPlacement;  // placement name of the last rewarded request that played
};

class Ads {
 public:
  using ResultCallback = std::function<void(AdResult)>;

  static bool IsRewardedReady();
  // Plays a rewarded advertisement under the placement name; false (and no callback ever) when none
  // is ready.
  static bool ShowRewarded(std::string_view placement, ResultCallback onResult);
  static bool IsRewardPlaying();

  // Whether an interstitial then appears is the network's decision; false when none did (one is
  // already on screen, or a rewarded one is).
  static bool ShowInterstitial();

  static bool IsBannerReady();
  static void ShowBanner();
  static void HideBanner();
  static bool IsBannerShowing();

  static void SetMode(AdsMode mode);
  static AdsMode Mode();
  // "watch", "close", "fail", "none" (the command line's spelling), or the enumerator's own name.
  static std::optional<AdsMode> ParseMode(std::string_view text);
  // How long a rewarded advertisement plays, in unscaled seconds (0: it ends in the next frame).
  static void SetWatchSeconds(double seconds);
  static double WatchSeconds();

  static const AdsRecord& Record();
  // Watch mode, one second, nothing playing, an empty record.
  static void ResetForTests();
};

}  // namespace engine
