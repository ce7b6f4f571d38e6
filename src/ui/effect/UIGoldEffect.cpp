/*
 * Flies single pooled coins in both directions and puts up floating texts. Inbound coins start at
 * a screen point and are tweened to where the counter stands at that moment; outbound ones start
 * at the counter and are steered by CoinComponent::Update, which follows the target. Both
 * directions convert a screen point into the form's own space with ToLocal and borrow from
 * TakeCoin, and do nothing when either fails. Awake registers the form as the gold feedback and
 * OnDestroy withdraws it.
 */
#include "ui/effect/UIGoldEffect.h"

#include "core/pool/NodePoolManager.h"
#include "platform/camera.h"
#include "platform/resources.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "ui/effect/CoinComponent.h"
#include "ui/effect/TextComponent.h"
#include "ui/form/FormRegistry.h"
#include "ui/form/UI.h"
#include "ui/form/UICanvas.h"
#include "ui/form/WorldCanvas.h"

TIDY_REGISTER_COMPONENT(UIGoldEffect)
TIDY_REGISTER_FORM(UIGoldEffect)

void UIGoldEffect::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("Coin", Coin.path);
}

void UIGoldEffect::Awake() {
  BaseUI::Awake();
  if (const engine::Node* coin = Coin.Get()) {
    if (NodePoolManager* pools = NodePoolManager::Instance()) pools->AddNodePool(PoolType::GoldCoin, coin);
    hasCoin_ = true;
  } else {
    ErrLog("no coin template at \"" + Coin.path + "\"; no coins fly to or from the gold counter");
  }
  Register(this);
}

void UIGoldEffect::OnDestroy() {
  // Only a form that is still the registered one withdraws; a successor that has already
  // registered keeps its place.
  if (Current() == this) Register(nullptr);
  BaseUI::OnDestroy();
}

bool UIGoldEffect::ToLocal(const glm::vec3& screenPos, glm::vec2& local) const {
  const engine::Camera* camera = uiCanvas && uiCanvas->canvas ? uiCanvas->canvas->EventCamera() : nullptr;
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform, glm::vec2(screenPos), camera,
                                                                          local);
}

engine::Node* UIGoldEffect::GoldEndNode() {
  const UI* ui = UI::Existing();
  const IEffectInterface* header = ui ? ui->EffectInterface() : nullptr;
  if (engine::Node* gold = header ? header->EffectGoldEndPos() : nullptr) return gold;
  if (!warnedNoHeader_) {
    WarnLog("no gold counter in the header (UI.EffectInterface); coins fly to and from the screen's centre");
    warnedNoHeader_ = true;
  }
  return node();
}

CoinComponent* UIGoldEffect::TakeCoin() {
  NodePoolManager* pools = NodePoolManager::Instance();
  // Said once, when the form was made: a can pays ten times a second and must not repeat it.
  engine::Node* n = pools && hasCoin_ ? pools->GetNode(PoolType::GoldCoin, node()) : nullptr;
  if (!n) return nullptr;
  auto* coin = n->GetComponent<CoinComponent>();
  if (!coin) {
    ErrLog("the GoldCoin template carries no CoinComponent");
    // The null coin falls through to the return below, so callers handle a bad template and an
    // empty pool alike.
    pools->RecycleNode(n);
  }
  return coin;
}

void UIGoldEffect::ShowGoldEffect(const glm::vec3& screenPos) {
  glm::vec2 local(0.0f);
  // The point is converted before a coin is taken, so a failure here leaves nothing to give back.
  if (!rectTransform || !ToLocal(screenPos, local)) return;
  CoinComponent* coin = TakeCoin();
  if (!coin) return;
  engine::Node* n = coin->node();
  if (auto* rect = n->GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition(local);
  } else {
    n->SetLocalPosition(glm::vec3(local, 0.0f));
  }
  // This flight is a single tween that bypasses InitAnimation, so the coin's two legs and its
  // callBack play no part and the recycling is done here.
  engine::Tweens::Move(n, GoldEndNode()->position(), kFlyTime).OnComplete([n] {
    NodePoolManager::Instance()->RecycleNode(n);
  });
}

void UIGoldEffect::ShowOutGoldEffect(engine::Node* endNode) {
  if (!endNode) {
    WarnLog("ShowOutGoldEffect: no end node; no coin flies");
    return;
  }
  const engine::Camera* main = engine::Camera::main();
  const engine::Camera* camera = uiCanvas && uiCanvas->canvas ? uiCanvas->canvas->EventCamera() : nullptr;
  glm::vec2 l(0.0f);
  if (!main || !rectTransform || !ToLocal(main->WorldToScreenPoint(endNode->position()), l)) return;
  CoinComponent* coin = TakeCoin();
  if (!coin) return;
  engine::Node* n = coin->node();
  // The coin has to stand at the counter before the distance is measured, or the speed would come
  // from wherever the pooled node was left.
  n->SetPosition(GoldEndNode()->position());
  const float distance = glm::distance(n->localPosition(), glm::vec3(l, 0.0f));
  // The speed is fixed at the start: 350 units over 0.7 s give 500 a second. If the camera or the
  // target moves meanwhile, the flight can take more or less than kFlyTime.
  coin->MoveOut(endNode, camera, distance / kFlyTime);
}

engine::Node* UIGoldEffect::TextParent() {
  if (auto* world = scene()->FindComponent<WorldCanvas>(true)) return world->node();
  if (!warnedNoWorldCanvas_) {
    WarnLog("no world canvas in the scene; floating texts stand at the scene's top level");
    warnedNoWorldCanvas_ = true;
  }
  return nullptr;
}

void UIGoldEffect::ShowText(const std::string& text, const glm::vec3& /*from*/, const glm::vec3& to) {
  // Without a pool of texts the pool manager said so once; the can goes on paying without them.
  if (noTextPool_) return;
  NodePoolManager* pools = NodePoolManager::Instance();
  engine::Node* n = pools ? pools->GetNode(PoolType::TextAnimation, TextParent()) : nullptr;
  if (!n) {
    // One empty answer switches the texts off for as long as this form lives, as the flag is not
    // set back.
    noTextPool_ = true;
    return;
  }
  auto* label = n->GetComponent<TextComponent>();
  if (!label) {
    ErrLog("the TextAnimation template carries no TextComponent");
    pools->RecycleNode(n);
    return;
  }
  label->SetText(text);
  label->ShowMove(to);
}

void UIGoldEffect::RecycleAllText() {
  if (NodePoolManager* pools = NodePoolManager::Instance()) pools->RecycleAllNode(PoolType::TextAnimation);
}
