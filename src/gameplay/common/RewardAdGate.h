#pragma once
// A rewarded advertisement as the gameplay asks for one: why (the ads facade's watch reason, by
// name), whether the player is told when none is ready, and what to give once it has been watched.
// The ads manager registers its answer; without one the advertisement is taken as watched, as the
// simulated ads of a desktop or headless run do.
#include <functional>
#include <string>
#include <string_view>

#include "core/LogClass.h"

namespace K537_Game::RewardAdGate {

using Service = std::function<void(std::string_view reason, bool showMessage, std::function<void()> onRewarded)>;

inline Service& Source() {
  static Service source;
  return source;
}
inline void Register(Service service) { Source() = std::move(service); }
inline void ShowRewardAd(std::string_view reason, bool showMessage, std::function<void()> onRewarded) {
  if (Source()) {
    Source()(reason, showMessage, std::move(onRewarded));
    return;
  }
  LogClass::Log("no ads service: the " + std::string(reason) + " advertisement counts as watched", "K537_Game.AdManager");
  if (onRewarded) onRewarded();
}

}  // namespace K537_Game::RewardAdGate
