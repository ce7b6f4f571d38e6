/*
 * Turns the seconds away into an offer and pays that offer through the advertisement button; every
 * other button name goes to the base form.
 */
#include "ui/offline/UIOffline2.h"

#include "extras/offline/OffLineManager.h"
#include "extras/offline/OfflineReward.h"
#include "platform/resources.h"
#include "ui/form/FormRegistry.h"

TIDY_REGISTER_COMPONENT(UIOffline2)
TIDY_REGISTER_FORM(UIOffline2)

void UIOffline2::OnShow(const std::vector<std::any>& args) {
  const std::optional<std::int64_t> seconds = OfflineSeconds(args, true);
  if (!seconds) return;
  K537_Game::IProduceTimeInterface* rate = Offline::OffLineManager::Instance().ProduceTimeInterface;
  // A missing rate source counts as a speed of 0.
  Offer(Offline::OfflineMoney(rate ? rate->ProduceSpeedSec() : 0, *seconds, 1));
}

void UIOffline2::OnClick(std::string name) {
  if (name == "btnAD")
    PayAfterAd(1);
  else
    BaseOfflineUI::OnClick(std::move(name));
}
