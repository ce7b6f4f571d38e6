/*
 * Offers the gold for the time away in three ways and leaves the paying to BaseOfflineUI. OnShow
 * turns the seconds and the production rate into an offer, and OnClick picks the ratio: 1 for
 * close, the advertisement's or the diamonds'. The ratios and the cost on the labels are the same
 * constants the payment uses.
 */
#include "ui/offline/UIOffline.h"

#include "core/text/TextFormat.h"
#include "extras/offline/OffLineManager.h"
#include "extras/offline/OfflineReward.h"
#include "model/player/PlayerManager.h"
#include "platform/resources.h"
#include "ui/form/FormRegistry.h"

TIDY_REGISTER_COMPONENT(UIOffline)
TIDY_REGISTER_FORM(UIOffline)

using Offline::OffLineManager;

void UIOffline::Fields(engine::FieldVisitor& v) {
  BaseOfflineUI::Fields(v);
  v.Field("lb_adRatio", lb_adRatio);
  v.Field("lb_diamondRatio", lb_diamondRatio);
  v.Field("lb_diamondCost", lb_diamondCost);
}

void UIOffline::Awake() {
  BaseOfflineUI::Awake();
  if (lb_adRatio) lb_adRatio->SetText(TextFormat::Format("x{0}", OffLineManager::OFFLINEADRATIO));
  if (lb_diamondRatio) lb_diamondRatio->SetText(TextFormat::Format("x{0}", OffLineManager::OFFLINEDIAMONDRATIO));
  if (lb_diamondCost) lb_diamondCost->SetText(TextFormat::Format("{0}", OffLineManager::OFFLINEDIAMONDCOST));
}

void UIOffline::OnShow(const std::vector<std::any>& args) {
  const std::optional<std::int64_t> seconds = OfflineSeconds(args, false);
  // OfflineSeconds has already reported the problem and closed the form.
  if (!seconds) return;
  // Without a producer the rate handed on is 0.
  K537_Game::IProduceTimeInterface* rate = OffLineManager::Instance().ProduceTimeInterface;
  Offer(Offline::OfflineMoney(rate ? rate->ProduceSpeedSec() : 0, *seconds, BASERATIO));
}

void UIOffline::OnClick(std::string name) {
  if (name == "btnClose") {
    Pay(1, K537_Game::GoldChangeType::Offline);
  } else if (name == "btnAD") {
    PayAfterAd(OffLineManager::OFFLINEADRATIO);
  } else if (name == "btnDiamond") {
    // Checked before the diamonds are taken: Pay ignores a settled offer, so a late press would
    // otherwise cost diamonds and bring no gold.
    if (IsSettled()) return;
    PlayerInfo::IGoldInterface& wallet = PlayerInfo::PlayerManager::Instance().GoldInterface();
    if (!wallet.CheckEnoughCount(K537_Game::PrizeType::Diamond, OffLineManager::OFFLINEDIAMONDCOST, true)) return;
    wallet.AddDiamond(-OffLineManager::OFFLINEDIAMONDCOST);
    Pay(OffLineManager::OFFLINEDIAMONDRATIO, K537_Game::GoldChangeType::OfflineByDiamond);
  } else {
    BaseOfflineUI::OnClick(std::move(name));
  }
}
