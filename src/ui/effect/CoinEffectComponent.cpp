/*
 * Takes num coins from the pool, sends each one flying and counts them back in. A landing runs
 * moveEnd, which returns the coin to its pool and calls Arrived; a coin that could not start goes
 * straight to Arrived. When the count reaches num, Finish tells the end action. The count is reset
 * in StartEffect, so a pooled burst can be played again.
 */
#include "ui/effect/CoinEffectComponent.h"

#include <algorithm>

#include "core/pool/NodePoolManager.h"
#include "platform/enum_names.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "ui/effect/CoinComponent.h"

TIDY_REGISTER_COMPONENT(CoinEffectComponent)

void CoinEffectComponent::Fields(engine::FieldVisitor& v) {
  AbstractPool::Fields(v);
  v.Field("Coin", Coin.path);
  v.Field("childPoolType", childPoolType);
  v.Field("num", num);
  v.Field("time", time);
}

void CoinEffectComponent::Awake() {
  AbstractPool::Awake();
  if (childPoolType == PoolType::None) {
    ErrLog("the burst names no pool for its coins (childPoolType); it shows none");
    return;
  }
  const engine::Node* coin = Coin.Get();
  if (!coin) {
    ErrLog("no coin template at \"" + Coin.path + "\"; the burst shows no coins");
    return;
  }
  if (NodePoolManager* pools = NodePoolManager::Instance()) pools->AddNodePool(childPoolType, coin);
}

void CoinEffectComponent::StartEffect(std::function<void(CoinEffectComponent*)> action) {
  endAction = std::move(action);
  StartEffect();
}

void CoinEffectComponent::StartEffect() {
  endActionCount = 0;
  // A burst outside a canvas has no screen to fly on. It still ends, so whoever waits for it (its
  // pool, above all) is not kept waiting for ever.
  if (!node()->GetComponent<engine::RectTransform>()) {
    ErrLog("the burst is not a UI node (no RectTransform); no coins fly");
    Finish();
    return;
  }
  if (num <= 0) {
    Finish();
    return;
  }
  NodePoolManager* pools = NodePoolManager::Instance();
  for (int i = 0; i < num; ++i) {
    engine::Node* n = pools && childPoolType != PoolType::None ? pools->GetNode(childPoolType, node()) : nullptr;
    CoinComponent* coin = n ? n->GetComponent<CoinComponent>() : nullptr;
    if (!coin) {
      // A coin that cannot fly counts as arrived, so the burst still ends.
      if (n) {
        ErrLog("the coin template of " + engine::EnumName(childPoolType) + " carries no CoinComponent");
        pools->RecycleNode(n);
      }
      // With num at 10 and two coins failing here, those two are already counted and the eighth
      // landing ends the burst.
      Arrived();
      continue;
    }
    n->SetPosition(node()->position());
    coin->SetFlyParam(time);
    flying.emplace_back(coin);
    coin->InitAnimation(targetPos.Get(), 0, [this](CoinComponent* c) { moveEnd(c); });
  }
}

void CoinEffectComponent::moveEnd(CoinComponent* coin) {
  // Coins destroyed in the meantime are swept out along with this one.
  std::erase_if(flying, [coin](const engine::Weak<CoinComponent>& c) { return !c || c.Get() == coin; });
  NodePoolManager::Instance()->RecycleNode(coin->node());
  Arrived();
}

void CoinEffectComponent::Arrived() {
  if (++endActionCount == num) Finish();
}

void CoinEffectComponent::Finish() {
  // Moved out before the call, because the action may recycle this burst, and RecycleNode resets
  // endAction.
  auto action = std::move(endAction);
  endAction = nullptr;
  if (action) action(this);
}

void CoinEffectComponent::RecycleNode() {
  endAction = nullptr;
  // The member list is emptied before the first coin goes home, so the loop walks a list of its
  // own that nothing set off by the recycling can change.
  auto coins = std::move(flying);
  flying.clear();
  NodePoolManager* pools = NodePoolManager::Instance();
  for (const auto& c : coins)
    if (CoinComponent* coin = c.Get(); coin && pools) pools->RecycleNode(coin->node());
}
