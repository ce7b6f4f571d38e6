/*
 * Runs the wheel from button press to prize. An advertisement's completion or the free button
 * leads to TurnTo, which locks the buttons, works out where the wheel must stop and starts the
 * tween. The tween's completion calls GetReward, which unlocks the buttons, collects the prize for
 * rollID and plays the burst. Closing the panel completes a running tween, so it goes through that
 * same completion. The tween itself is the only record of a turn in progress, and IsTurning reads
 * it.
 */
#include "ui/spin/UISpin.h"

#include "core/math/ExtendMethod.h"
#include "core/ads/AdManager.h"
#include "core/config/ConfigManager.h"
#include "core/language/LanguageConfig.h"
#include "core/math/BigNumber.h"
#include "core/sound/GameSound.h"
#include "core/text/TextFormat.h"
#include "extras/spin/SpinConfig.h"
#include "extras/spin/SpinManager.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "ui/effect/UIEffect.h"
#include "ui/form/FormRegistry.h"
#include "ui/form/UI.h"
#include "ui/form/UICanvas.h"
#include "ui/house/PanelWidgets.h"

using K537_Game::PrizeType;
using K537_Game::SpinInfo;
using K537_Game::SpinManager;

TIDY_REGISTER_COMPONENT(UISpin)
TIDY_REGISTER_FORM(UISpin)

namespace {

engine::Image* SegmentImage(engine::Node* segment) {
  engine::Node* n = segment ? segment->Find("Image") : nullptr;
  return n ? n->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void UISpin::Awake() {
  BaseUI::Awake();
  if (!actionTarget) ErrLog("actionTarget (the wheel) is not set; spins pay without turning anything");
}

void UISpin::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("actionTarget", actionTarget);
  v.Field("btnHire", btnHire);
  v.Field("btnFree", btnFree);
  v.Field("lb_adCount", lb_adCount);
  v.Field("initAngle", initAngle);
}

void UISpin::LateUpdate() {
  if (!actionTarget || !actionTarget->parent()) return;
  // A figure turned with its segment reads upside down at the bottom of the wheel: each one keeps the
  // rotation of the wheel's frame instead, about its own middle on the segment's axis.
  const glm::quat upright = actionTarget->parent()->rotation();
  // The rotation is written only where it differs, so labels already upright are left alone while
  // the wheel stands still.
  for (std::size_t i = 0; i < actionTarget->childCount(); ++i)
    if (engine::Text* label = actionTarget->child(i)->GetComponentInChildren<engine::Text>(true))
      if (label->node()->rotation() != upright) label->node()->SetRotation(upright);
}

void UISpin::SetButtonsInteractable() {
  // Only the ad spin depends on the plays left. The free button can stay enabled because
  // RefreshButton hides it outside the tutorial step.
  if (btnHire) btnHire->interactable = SpinManager::Instance().AdPlayCountData() > 0;
  if (btnFree) btnFree->interactable = true;
}

void UISpin::OnShow(const std::vector<std::any>&) {
  SetButtonsInteractable();
  RefreshCount();
  const SpinConfig* table = ConfigManager::GetConfig<SpinConfig>();
  const double rate = SpinManager::Instance().ProduceTimeInterface ? SpinManager::Instance().ProduceTimeInterface->ProduceSpeedSec() : 0;
  const std::size_t segments = actionTarget ? actionTarget->childCount() : 0;
  for (std::size_t i = 0; i < segments && table; ++i) {
    engine::Node* segment = actionTarget->child(i);
    // Table keys count from 1 while the wheel's children count from 0, so child 0 shows row 1. A
    // segment without a row keeps what it already shows.
    const SpinInfo* row = table->GetConfigInfoByKey(static_cast<int>(i) + 1);
    if (!row) continue;
    engine::Image* image = SegmentImage(segment);
    engine::Text* label = segment->GetComponentInChildren<engine::Text>(true);
    // Earnings are written as gold at the present rate: 20 a second and a RewardValue of 300 read
    // as 6000. Diamonds show the plain RewardValue, and other kinds leave the segment as it is.
    if (row->RewardEnum == PrizeType::Earnings) {
      ExtendMethod::SetImage(image, "Gold", false);
      if (label) label->SetText(MathSelf::BigNumber(rate * row->RewardValue).ToValue(false));
    } else if (row->RewardEnum == PrizeType::Diamond) {
      ExtendMethod::SetImage(image, "Diamond", false);
      if (label) label->SetText(TextFormat::Format("{0}", row->RewardValue));
    }
  }
  RefreshButton();
}

void UISpin::RefreshButton() {
  const bool guide = SpinManager::Instance().IsGuideMode();
  // The two buttons trade places: the ad button shows outside the guide step, the free one during
  // it. SetActive is called only when the state really changes.
  if (btnHire && btnHire->node()->activeSelf() == guide) btnHire->node()->SetActive(!guide);
  if (btnFree && btnFree->node()->activeSelf() != guide) btnFree->node()->SetActive(guide);
}

void UISpin::RefreshCount() {
  if (!lb_adCount) return;
  const bool guide = SpinManager::Instance().IsGuideMode();
  if (lb_adCount->node()->activeSelf() == guide) lb_adCount->node()->SetActive(!guide);
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  const std::string count = std::to_string(SpinManager::Instance().AdPlayCountData());
  const std::string most = std::to_string(SpinManager::maxCount);
  lb_adCount->SetText(texts ? texts->GetStringContent("SpinADCount", {count, most})
                            : TextFormat::Format("SpinADCount {0}/{1}", count, most));
}

void UISpin::OnClick(std::string name) {
  if (name == "btnHire") {
    if (IsTurning()) return;
    AdManager* ads = AdManager::Instance();
    if (!ads) {
      ErrLog("no ads manager; the ad spin cannot be offered");
      return;
    }
    // The advertisement answers frames later; by then the panel may be gone.
    ads->ShowRewardAd(
        AdWatchType::TurnTable,
        [self = engine::Weak<UISpin>(this)] {
          if (UISpin* me = self.Get()) me->StartTurnWheel();
        },
        true);
    return;
  }
  if (name == "btnFree") {
    if (IsTurning()) return;
    StartFreeTurnWheel();
    // The guide step is completed before RefreshButton, which asks IsGuideMode again to decide
    // which button to show.
    if (K537_Game::BaseGuideManager* guide = SpinManager::Instance().GuideManager)
      guide->SetComplete(K537_Game::GuideProgress::SpinBtn);
    RefreshButton();
    return;
  }
  if (name == "btnClose") {
    // A press during a turn only hurries the wheel and leaves the panel open; a press after it has
    // stopped closes the form.
    if (IsTurning())
      rotation.Goto(kHurrySeconds, true);
    else
      CloseForm();
    return;
  }
  BaseUI::OnClick(std::move(name));
}

void UISpin::StartTurnWheel() {
  // Two answers to one press cannot happen, but a wheel already turning must not be spun twice.
  if (IsTurning() || !SpinManager::Instance().UsePlayCount()) return;
  RefreshCount();
  TurnTo(SpinManager::DrawAdRollID());
}

void UISpin::StartFreeTurnWheel() {
  RefreshCount();
  // No play is counted here, unlike in the ad spin.
  TurnTo(SpinManager::FREEROLLID);
}

void UISpin::TurnTo(int segment) {
  if (btnHire) btnHire->interactable = false;
  if (btnFree) btnFree->interactable = false;
  rollID = segment;
  GameSound::Play("Spin");
  // Segment 3 with initAngle 0 and an offset of 10 gives 180 - 60 + 10 = 130. The random offset
  // stays within 25 degrees either way, less than half of a 60 degree segment, so the wheel does
  // not stop on a border.
  endAngle = kSegmentAngle * static_cast<float>(rollID) - kSegmentAngle - initAngle +
             static_cast<float>(engine::Random::Range(-25, 25));
  Log(TextFormat::Format("rollID:{0} endAngle:{1}", rollID, endAngle));
  const float current = actionTarget ? actionTarget->localEulerAngles().z : 0.0f;
  // The turn is relative, so the present angle is taken off and three full turns are added: from
  // 70 to 130 it is 130 - 70 + 1080 = 1140 degrees. The weak reference lets the tween finish
  // harmlessly after the form is gone.
  rotation = engine::Tweens::LocalRotateBy(actionTarget, {0.0f, 0.0f, endAngle - current + 1080.0f}, kTurnSeconds)
                 .OnComplete([self = engine::Weak<UISpin>(this)] {
                   if (UISpin* me = self.Get()) me->GetReward();
                 });
  // An advertisement that ends after the panel was closed still pays, without a wheel to watch.
  if (!uiCanvas || !uiCanvas->isShow || IsClosing()) rotation.Complete();
}

void UISpin::OnClose() {
  // Completing the tween runs its callback, and with it GetReward, while the form still exists.
  if (IsTurning()) rotation.Complete();
}

void UISpin::GetReward() {
  // Done before the early returns below, so the buttons TurnTo disabled come back even when there
  // is no prize or no effect to show.
  SetButtonsInteractable();
  const std::optional<SpinManager::Prize> prize = SpinManager::Instance().GetReward(rollID);
  if (!prize) return;
  UI* ui = UI::Existing();
  // rollID counts from 1 and the children from 0; the range check keeps an id without a segment
  // from reaching child().
  engine::Node* start = actionTarget && rollID >= 1 && static_cast<std::size_t>(rollID) <= actionTarget->childCount()
                            ? actionTarget->child(static_cast<std::size_t>(rollID) - 1)->Find("Image")
                            : nullptr;
  if (!ui || !start) return;
  UIEffect* effect = ui->GetForm<UIEffect>(true);
  IEffectInterface* header = ui->EffectInterface();
  if (!effect) return;
  if (prize->kind == PrizeType::Gold)
    effect->ShowGoldEffect(start->position(), header ? header->EffectGoldEndPos() : nullptr);
  else
    effect->ShowDiamondEffect(start->position(), header ? header->EffectDiamondEndPos() : nullptr);
}
