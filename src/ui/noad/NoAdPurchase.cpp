/*
 * Grants one of two no-ads products, hides the banner on success, and reports the outcome through
 * an event and the return value.
 */
#include "ui/noad/NoAdPurchase.h"

#include <string>

#include "core/LogClass.h"
#include "core/ads/AdManager.h"
#include "core/events/EventManager.h"
#include "model/buff/BuffManager.h"

namespace NoAdPurchase {

bool Buy(std::string_view productId) {
  bool granted = false;
  AdManager* ads = AdManager::Instance();
  if (productId == AdManager::NOADSPLUS && ads) {
    ads->SetForeverNoAdd();
    ads->HideBannerAD();
    granted = true;
  } else if (productId == AdManager::NOADSLITE) {
    // Needs no ad manager to succeed, unlike the permanent product, whose entitlement is stored
    // through it.
    granted = Buff::BuffManager::Instance().AddBuffTime(Buff::BuffType::NoAd, NOADSLITESECONDS);
    if (granted && ads) ads->HideBannerAD();
  }
  const std::string id(productId);
  if (!granted) LogClass::WarnLog("purchase of \"" + id + "\" failed", "NoAdPurchase");
  EventManager::Instance().EmitEvent(granted ? EventEnum::PurchaseSuccess : EventEnum::PurchaseFail, id);
  return granted;
}

}  // namespace NoAdPurchase
