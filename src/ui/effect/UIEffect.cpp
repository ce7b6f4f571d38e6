/*
 * Keeps one pool of whole bursts for gold and one for diamonds, and plays a burst per reward.
 * ShowEffect borrows a burst, gives it a place and a target and starts it; the burst then draws
 * its single coins from a separate pool that it names itself. The end action hands the burst back
 * when its coins are counted in, so callers do not recycle it.
 */
#include "ui/effect/UIEffect.h"

#include "core/pool/NodePoolManager.h"
#include "core/events/EventManager.h"
#include "core/sound/GameSound.h"
#include "platform/enum_names.h"
#include "platform/resources.h"
#include "ui/effect/CoinEffectComponent.h"
#include "ui/form/FormRegistry.h"

TIDY_REGISTER_COMPONENT(UIEffect)
TIDY_REGISTER_FORM(UIEffect)

void UIEffect::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("goldChild", goldChild.path);
  v.Field("diamondChild", diamondChild.path);
}

void UIEffect::Awake() {
  BaseUI::Awake();
  AddPool(PoolType::GoldEffectCoin, goldChild);
  AddPool(PoolType::DiamondEffectCoin, diamondChild);
}

// A missing template costs only its own kind of reward; the other pool is still made.
void UIEffect::AddPool(PoolType kind, const TemplateRef& burst) {
  const engine::Node* templ = burst.Get();
  if (!templ) {
    ErrLog("no burst template at \"" + burst.path + "\"; " + engine::EnumName(kind) + " rewards fly no coins");
    return;
  }
  if (NodePoolManager* pools = NodePoolManager::Instance()) pools->AddNodePool(kind, templ);
}

CoinEffectComponent* UIEffect::ShowGoldEffect(const glm::vec3& startPos, engine::Node* endTarget) {
  // A gold reward also showers the town with coins in front of the camera (CameraGold).
  EventManager::Instance().EmitEvent(EventEnum::ShowGoldEffect);
  return ShowEffect(PoolType::GoldEffectCoin, startPos, endTarget);
}

CoinEffectComponent* UIEffect::ShowDiamondEffect(const glm::vec3& startPos, engine::Node* endTarget) {
  return ShowEffect(PoolType::DiamondEffectCoin, startPos, endTarget);
}

CoinEffectComponent* UIEffect::ShowEffect(PoolType kind, const glm::vec3& startPos, engine::Node* endTarget) {
  // Every reward the player collects ends in this burst to the header.
  GameSound::Play("Reward");
  NodePoolManager* pools = NodePoolManager::Instance();
  engine::Node* n = pools ? pools->GetNode(kind, node()) : nullptr;
  if (!n) return nullptr;
  auto* burst = n->GetComponent<CoinEffectComponent>();
  if (!burst) {
    ErrLog("the " + engine::EnumName(kind) + " template carries no CoinEffectComponent");
    pools->RecycleNode(n);
    return nullptr;
  }
  if (!endTarget) {
    // Without a header the coins still fly, to the middle of the screen.
    WarnLog("no end node for the " + engine::EnumName(kind) + " burst; its coins land at the screen's centre");
    endTarget = node();
  }
  // Place and target are set before StartEffect, which puts its coins at the burst's position and
  // reads the target as it launches them.
  n->SetPosition(startPos);
  burst->targetPos = engine::Weak<engine::Node>(endTarget);
  // The end action can run inside StartEffect, for instance when num is 0, so the burst answered
  // below may already have gone back to its pool.
  burst->StartEffect([](CoinEffectComponent* b) { NodePoolManager::Instance()->RecycleNode(b->node()); });
  return burst;
}
