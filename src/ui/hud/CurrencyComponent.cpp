/*
 * Copies the player's gold and diamonds into text widgets each frame. Update works in two stages:
 * it refreshes the cached strings, then compares them with what each widget holds.
 */
#include "ui/hud/CurrencyComponent.h"

#include <string>

#include "core/math/BigNumber.h"
#include "model/player/PlayerManager.h"
#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(CurrencyComponent)

void CurrencyComponent::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("lb_gold", lb_gold);
  v.Field("lb_goldRich", lb_goldRich);
  v.Field("lb_diamond", lb_diamond);
  v.Field("lb_diamondRich", lb_diamondRich);
}

void CurrencyComponent::Update() {
  const PlayerInfo::PlayerManager& player = PlayerInfo::PlayerManager::Instance();
  // Formatted again only when the amount changed: a new string each frame would allocate each frame.
  if (goldText_.empty() || player.Gold() != shownGold_) {
    shownGold_ = player.Gold();
    goldText_ = MathSelf::BigNumber(shownGold_).ToString();
  }
  // The empty test forces the first formatting: a wallet with 0 diamonds equals the initial
  // shownDiamond_, and without the test its text would stay blank instead of "0".
  if (diamondText_.empty() || player.Diamond() != shownDiamond_) {
    shownDiamond_ = player.Diamond();
    diamondText_ = std::to_string(shownDiamond_);
  }
  // Comparing with the widget's own text also corrects a label that was changed elsewhere while
  // the amount stood still.
  for (engine::Text* text : {lb_gold, lb_goldRich}) {
    if (text && text->text() != goldText_) text->SetText(goldText_);
  }
  for (engine::Text* text : {lb_diamond, lb_diamondRich}) {
    if (text && text->text() != diamondText_) text->SetText(diamondText_);
  }
}
