/*
 * Sells one product and shows its state. OnClick hands the id to NoAdPurchase, whose success event
 * comes back to Refresh, while Update keeps the countdown current.
 */
#include "ui/noad/UINoAd_Child.h"

#include "core/ads/AdManager.h"
#include "core/text/TextFormat.h"
#include "model/buff/BuffManager.h"
#include "platform/clock.h"
#include "platform/resources.h"
#include "ui/noad/NoAdPurchase.h"

TIDY_REGISTER_COMPONENT(UINoAd_Child)

void UINoAd_Child::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("productId", productId);
  v.Field("lb_cost", lb_cost);
  v.Field("btn_buy", btn_buy);
  v.Field("lb_LeftTime", lb_LeftTime);
}

void UINoAd_Child::Awake() {
  BaseMonBehaviour::Awake();
  RegEvent(EventEnum::RefreshPurchView, [this] { Refresh(); });
  RegEvent(EventEnum::PurchaseSuccess, [this](const std::string&) { Refresh(); });
}

void UINoAd_Child::Refresh() {
  if (productId.empty()) {
    ErrLog("productId is null");
    return;
  }
  // Once no-ads is bought for ever, neither product adds anything.
  AdManager* ads = AdManager::Instance();
  // With no ad manager the button stays enabled.
  if (btn_buy) btn_buy->interactable = !(ads && ads->isForeverNoAdd());
}

std::string UINoAd_Child::LeftTimeText(std::int64_t remainingTicks) {
  if (remainingTicks <= 0) return "";
  // Drops the part of a second. 93784 seconds become "1d02h03m04s"; less than one second left
  // still reads "0d00h00m00s", not empty.
  const std::int64_t s = remainingTicks / engine::Clock::kTicksPerSecond;
  return TextFormat::Format("{0}d{1:D2}h{2:D2}m{3:D2}s", s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
}

void UINoAd_Child::Update() {
  if (productId != AdManager::NOADSLITE || !lb_LeftTime) return;
  AdManager* ads = AdManager::Instance();
  Buff::BuffManager& buffs = Buff::BuffManager::Instance();
  std::string text;
  // The text stays empty once ads are off for ever or the buff is not active, which clears an old
  // countdown.
  if (!(ads && ads->isForeverNoAdd()) && buffs.CheckBuffIsActive(Buff::BuffType::NoAd))
    if (const Buff::BuffInfo* buff = buffs.GetBuffInfoByType(Buff::BuffType::NoAd))
      text = LeftTimeText(buff->BuffEndTime() - engine::Clock::NowTicks());
  // Update runs every frame, so the label is written only when the text differs.
  if (lb_LeftTime->text() != text) lb_LeftTime->SetText(text);
}

void UINoAd_Child::OnClick(std::string) {
  if (!productId.empty()) NoAdPurchase::Buy(productId);
}
