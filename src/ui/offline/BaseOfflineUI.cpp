/*
 * Carries an offline offer from amount to payment for the forms derived from it. Offer stores the
 * amount and opens the offer. Pay closes it, credits the wallet, starts the gold flight and closes
 * the form, either directly or through PayAfterAd once the advertisement answers. The settled flag
 * guards every payment, and offerSerial ties a late answer to its own offer.
 */
#include "ui/offline/BaseOfflineUI.h"

#include "core/ads/AdManager.h"
#include "core/math/BigNumber.h"
#include "extras/offline/OffLineManager.h"
#include "model/player/PlayerManager.h"
#include "ui/effect/UIEffect.h"
#include "ui/form/UI.h"

void BaseOfflineUI::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("lb_money", lb_money);
  v.Field("money", money);
  v.Field("startNode", startNode);
}

std::optional<std::int64_t> BaseOfflineUI::OfflineSeconds(const std::vector<std::any>& args, bool anyNumber) {
  if (!args.empty()) {
    const std::any& a = args[0];
    if (const auto* l = std::any_cast<std::int64_t>(&a)) return *l;
    // With anyNumber false only a 64-bit integer passes, and a plain int ends in the error path
    // below. The self-comparisons on double and float turn away NaN, which has no whole-number
    // value.
    if (anyNumber) {
      if (const auto* i = std::any_cast<int>(&a)) return *i;
      // Seconds are whole; a fraction of one earns nothing worth showing.
      if (const auto* d = std::any_cast<double>(&a); d && *d == *d) return static_cast<std::int64_t>(*d);
      if (const auto* f = std::any_cast<float>(&a); f && *f == *f) return static_cast<std::int64_t>(*f);
    }
  }
  ErrLog("没有消息内容");
  settled = true;
  if (lb_money) lb_money->SetText("");
  CloseForm();
  return std::nullopt;
}

void BaseOfflineUI::Offer(double amount) {
  // A new serial makes an answer still pending for the previous offer fail its comparison in
  // PayAfterAd.
  ++offerSerial;
  money = amount;
  settled = false;
  if (lb_money) lb_money->SetText(MathSelf::BigNumber(money).ToValue(false));
  if (money == 0) {
    settled = true;
    Offline::OffLineManager::Instance().OfferTaken();
    CloseForm();
  }
}

void BaseOfflineUI::Pay(double ratio, K537_Game::GoldChangeType extraWhy) {
  if (settled) return;
  // Set before the wallet is touched, so a second call stops at the check above.
  settled = true;
  Offline::OffLineManager::Instance().OfferTaken();
  // The offer itself and what the advertisement or the diamonds added to it are told apart: the run
  // report shows what each is worth.
  PlayerInfo::IGoldInterface& wallet = PlayerInfo::PlayerManager::Instance().GoldInterface();
  // With money 100 and ratio 3, 100 is booked as Offline and 200 under extraWhy; with ratio 1 the
  // whole 100 is booked as Offline.
  if (ratio > 1) {
    wallet.AddGold(money, K537_Game::GoldChangeType::Offline);
    wallet.AddGold(money * (ratio - 1), extraWhy);
  } else {
    wallet.AddGold(money * ratio, K537_Game::GoldChangeType::Offline);
  }
  PlayGoldFlight();
  CloseForm();
}

void BaseOfflineUI::PayAfterAd(double ratio) {
  AdManager* ads = AdManager::Instance();
  // A second press while the first advertisement plays would only be told that none is ready.
  if (settled || !ads || ads->IsRewardAdPlaying()) return;
  engine::Weak<BaseOfflineUI> self(this);
  const std::uint64_t serial = offerSerial;
  ads->ShowRewardAd(
      AdWatchType::Offline,
      [self, serial, ratio] {
        BaseOfflineUI* form = self.Get();
        if (form && form->offerSerial == serial) form->Pay(ratio, K537_Game::GoldChangeType::OfflineByVideo);
      },
      true);
}

void BaseOfflineUI::PlayGoldFlight() {
  UI* ui = UI::Existing();
  if (!ui || !startNode) return;
  IEffectInterface* header = ui->EffectInterface();
  if (UIEffect* effect = ui->GetForm<UIEffect>(true))
    effect->ShowGoldEffect(startNode->position(), header ? header->EffectGoldEndPos() : nullptr);
}
