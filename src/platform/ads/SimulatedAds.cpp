/*
 * Plays the part of an advertising network. A request is checked against the mode and the playing
 * flags, sets its flag and starts a routine on the main runner, which counts unscaled time and,
 * for a rewarded advertisement, reports the result. The state lives in variables shared by all
 * calls, and a generation number ties each routine to the state it started under. Banners need no
 * routine, just a flag.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/ads.h"
#include "platform/ads/AdOverlay.h"
#include "platform/log.h"
#include "platform/loop.h"

namespace engine {

namespace {

AdsMode mode = AdsMode::Watch;
double watchSeconds = 1.0;
bool rewardPlaying = false;
bool interstitialPlaying = false;
bool bannerShowing = false;
AdsRecord record;
// Bumped by ResetForTests: a result still pending from before belongs to a game that is gone.
unsigned generation = 0;

// Clears the playing flag and takes the stand-in screen away however the routine ends: finished, or
// destroyed with its runner.
struct PlayingGuard {
  unsigned gen;
  bool rewarded;
  Weak<Node> overlay;
  ~PlayingGuard() {
    ads_detail::HideOverlay(overlay);
    // The panel goes in any case, but the flag is cleared only within the same generation.
    // Otherwise a routine left over from before a reset could clear the flag of an advertisement
    // started after it.
    if (gen == generation) (rewarded ? rewardPlaying : interstitialPlaying) = false;
  }
};

// Rounds up, so 2.1 shows as 3 and the count reaches 0 only when the time is over.
int WholeSeconds(double seconds) { return seconds > 0 ? int(std::ceil(seconds)) : 0; }

Routine PlayAd(bool rewarded, AdResult result, double seconds, Ads::ResultCallback onResult) {
  const char* what = rewarded ? "Your reward" : "Back to the town";
  PlayingGuard guard{generation, rewarded,
                     Weak<Node>(ads_detail::ShowOverlay("Advertisement", what, WholeSeconds(seconds)))};
  // Unscaled time keeps the advertisement running while the game's own time is paused.
  const double endsAt = Time::unscaledTime() + seconds;
  // A network answers later, never inside the request.
  co_await NextFrame{};
  // The count shows whole seconds: its text is made again only when the number changes.
  int shown = WholeSeconds(seconds);
  while (Time::unscaledTime() < endsAt) {
    const double left = endsAt - Time::unscaledTime();
    if (WholeSeconds(left) != shown) {
      shown = WholeSeconds(left);
      ads_detail::SetOverlaySeconds(guard.overlay.Get(), what, shown);
    }
    co_await NextFrame{};
  }
  // After a reset the result is dropped without a call. An interstitial also ends here, as it has
  // no result to report, and the guard clears its flag.
  if (guard.gen != generation || !rewarded) co_return;
  rewardPlaying = false;
  if (onResult) onResult(result);
}

bool Available() { return mode != AdsMode::NotReady; }

}  // namespace

bool Ads::IsRewardedReady() { return Available() && !rewardPlaying; }

bool Ads::ShowRewarded(std::string_view placement, ResultCallback onResult) {
  if (!IsRewardedReady()) return false;
  // Set before the routine starts, so a second request in the same frame is refused.
  rewardPlaying = true;
  ++record.rewardedShown;
  record.lastPlacement = std::string(placement);
  // The result is fixed at the request; a SetMode while the advertisement plays does not change
  // it. NotReady was already refused above.
  const AdResult result = mode == AdsMode::Close  ? AdResult::Closed
                          : mode == AdsMode::Fail ? AdResult::Failed
                                                  : AdResult::Watched;
  log::Info("Ads: simulated rewarded advertisement '" + std::string(placement) + "' plays (" + EnumName(result) + ")");
  RoutineRunner::Main().Start(PlayAd(true, result, watchSeconds, std::move(onResult)), "Ads.Rewarded");
  return true;
}

bool Ads::IsRewardPlaying() { return rewardPlaying; }

bool Ads::ShowInterstitial() {
  // An interstitial never interrupts a rewarded one.
  if (!Available() || rewardPlaying || interstitialPlaying) return false;
  interstitialPlaying = true;
  ++record.interstitialShown;
  log::Info("Ads: simulated interstitial advertisement shown");
  RoutineRunner::Main().Start(PlayAd(false, AdResult::Closed, watchSeconds, nullptr), "Ads.Interstitial");
  return true;
}

bool Ads::IsBannerReady() { return Available(); }

void Ads::ShowBanner() {
  // Repeated calls while the banner is up are not counted again.
  if (!IsBannerReady() || bannerShowing) return;
  bannerShowing = true;
  ++record.bannerShown;
}

void Ads::HideBanner() { bannerShowing = false; }
bool Ads::IsBannerShowing() { return bannerShowing; }

// Affects later requests only: an advertisement already playing runs on, and a banner already
// showing stays.
void Ads::SetMode(AdsMode m) { mode = m; }
AdsMode Ads::Mode() { return mode; }

std::optional<AdsMode> Ads::ParseMode(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative character
  // values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "watch" || lower == "ready") return AdsMode::Watch;
  if (lower == "close") return AdsMode::Close;
  if (lower == "fail") return AdsMode::Fail;
  if (lower == "none" || lower == "notready") return AdsMode::NotReady;
  return std::nullopt;
}

void Ads::SetWatchSeconds(double seconds) {
  // NaN, infinity and negative values become 0; with an infinite time the routine would never
  // reach its end.
  watchSeconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}
double Ads::WatchSeconds() { return watchSeconds; }

const AdsRecord& Ads::Record() { return record; }

void Ads::ResetForTests() {
  // Running routines are not stopped. They wait out their time, find another generation and leave
  // the new state alone.
  ++generation;
  mode = AdsMode::Watch;
  watchSeconds = 1.0;
  rewardPlaying = false;
  interstitialPlaying = false;
  bannerShowing = false;
  record = {};
}

}  // namespace engine
