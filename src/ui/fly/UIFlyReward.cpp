/*
 * Shows the card of the current offer, trades a watched advertisement for its reward, and ends the
 * offer on closing. OnShow takes the kind and the serial from FlyGoldMgr, and the serial then ties
 * this showing to that one offer, both when the advertisement answers and when the panel closes.
 * OnRewarded pays and calls CloseForm, so a claimed and a forfeited offer both end in OnClose.
 */
#include "ui/fly/UIFlyReward.h"

#include "core/ads/AdManager.h"
#include "core/events/EventManager.h"
#include "core/math/BigNumber.h"
#include "core/text/TextFormat.h"
#include "extras/fly/FlyGoldMgr.h"
#include "extras/fly/FlyRewardKind.h"
#include "platform/resources.h"
#include "ui/effect/UIEffect.h"
#include "ui/form/FormRegistry.h"
#include "ui/form/UI.h"
#include "ui/form/UICanvas.h"

TIDY_REGISTER_COMPONENT(UIFlyReward)
TIDY_REGISTER_FORM(UIFlyReward)

using FlyGold::FlyGoldMgr;
using FlyGold::FlyRewardType;

void UIFlyReward::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("Speed", Speed);
  v.Field("Coin", Coin);
  v.Field("Boost", Boost);
  v.Field("AutoCollect", AutoCollect);
  v.Field("AddItem", AddItem);
  v.Field("AddCapacity", AddCapacity);
}

// Null for None and for a card the template does not assign; callers test for it.
engine::Node* UIFlyReward::PanelOf(FlyRewardType type) const {
  switch (type) {
    case FlyRewardType::Speed: return Speed;
    case FlyRewardType::Coin: return Coin;
    case FlyRewardType::Boost: return Boost;
    case FlyRewardType::AutoCollect: return AutoCollect;
    case FlyRewardType::AddItem: return AddItem;
    case FlyRewardType::AddCapacity: return AddCapacity;
    case FlyRewardType::None: break;
  }
  return nullptr;
}

engine::Text* UIFlyReward::MoneyLabel(FlyRewardType type) const {
  // Anywhere in the card: designers nest it in a plate of its own.
  if (engine::Node* panel = PanelOf(type))
    for (engine::Text* text : panel->GetComponentsInChildren<engine::Text>(true))
      if (text->node()->name() == "lb_money") return text;
  return nullptr;
}

void UIFlyReward::OnShow(const std::vector<std::any>&) {
  FlyGoldMgr& mgr = FlyGoldMgr::Instance();
  currentType = mgr.CurrentType();
  offerSerial = mgr.OfferSerial();
  // The form is reused between showings, so the last claim must be forgotten or the button would
  // stay dead.
  claimed = false;
  for (FlyRewardType t : {FlyRewardType::Speed, FlyRewardType::Coin, FlyRewardType::Boost, FlyRewardType::AutoCollect,
                          FlyRewardType::AddItem, FlyRewardType::AddCapacity})
    if (engine::Node* panel = PanelOf(t)) panel->SetActive(t == currentType);
  engine::Text* label = MoneyLabel(currentType);
  switch (currentType) {
    case FlyRewardType::Coin:
      if (label) label->SetText(MathSelf::BigNumber(mgr.FreeGold()).ToString());
      break;
    case FlyRewardType::AutoCollect:
    case FlyRewardType::Boost:
    case FlyRewardType::Speed:
    case FlyRewardType::AddCapacity: {
      // Without an interface the label reads "0s"; the cast below drops fractions, so 299.9 shows
      // as "299s".
      const float seconds = mgr.FlyInterface() ? mgr.FlyInterface()->GetFlyBuffTime(currentType) : 0;
      if (label) label->SetText(TextFormat::Format("{0}s", static_cast<int>(seconds)));
      break;
    }
    case FlyRewardType::AddItem:
      EventManager::Instance().EmitEvent(EventEnum::ShowAddItem);
      break;
    default:
      ErrLog(TextFormat::Format("not find currentType:{0}", engine::EnumName(currentType)));
      break;
  }
}

void UIFlyReward::OnClick(std::string) {
  const std::optional<AdWatchType> adKind = FlyGold::AdKindOf(currentType);
  AdManager* ads = AdManager::Instance();
  // A second press while the advertisement plays would only be told that none is ready.
  if (!adKind || claimed || !ads || ads->IsRewardAdPlaying()) return;
  engine::Weak<UIFlyReward> self(this);
  // Copied at the press, so the answer can be checked against both the form and the manager:
  // pressed for offer 7 and answered during offer 8, it pays nothing. IsClosing is tested besides
  // isShow because isShow stays true through the exit animation.
  const std::uint64_t serial = offerSerial;
  ads->ShowRewardAd(
      *adKind,
      [self, serial] {
        UIFlyReward* form = self.Get();
        // The panel may have closed (and a new offer come) while the advertisement played.
        if (form && !form->claimed && form->offerSerial == serial && FlyGoldMgr::Instance().OfferSerial() == serial &&
            form->uiCanvas && form->uiCanvas->isShow && !form->IsClosing())
          form->OnRewarded();
      },
      true);
}

void UIFlyReward::OnRewarded() {
  // Set before paying and kept through the exit animation, so a repeated answer cannot pay twice.
  claimed = true;
  // Must come before CloseForm, which may reach OnClose at once and end the offer. If nothing was
  // paid the panel still closes, without the flight.
  if (FlyGoldMgr::Instance().PayReward() && currentType == FlyRewardType::Coin) PlayGoldFlight();
  CloseForm();
}

void UIFlyReward::PlayGoldFlight() {
  UI* ui = UI::Existing();
  if (!ui) return;
  IEffectInterface* header = ui->EffectInterface();
  if (UIEffect* effect = ui->GetForm<UIEffect>(true))
    effect->ShowGoldEffect(node()->position(), header ? header->EffectGoldEndPos() : nullptr);
}

void UIFlyReward::OnClose() {
  // Runs after the exit animation, so the offer stays out until the panel is gone.
  currentType = FlyRewardType::None;
  // Only the offer this panel showed ends here; a newer one (started by a debug button) stays out.
  if (FlyGoldMgr::Instance().OfferSerial() == offerSerial) FlyGoldMgr::Instance().EndOffer();
}
