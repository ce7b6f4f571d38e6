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
  const std::string gold = MathSelf::BigNumber(player.Gold()).ToString();
  const std::string diamond = std::to_string(player.Diamond());
  for (engine::Text* text : {lb_gold, lb_goldRich}) {
    if (text) text->SetText(gold);
  }
  for (engine::Text* text : {lb_diamond, lb_diamondRich}) {
    if (text) text->SetText(diamond);
  }
}
