#include "gameplay/trashcan/TrashCanComponent.h"

#include <algorithm>

#include "core/math/BigNumber.h"
#include "gameplay/feedback/IGoldEffectInter.h"
#include "platform/camera.h"
#include "platform/random.h"
#include "platform/resources.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(TrashCanComponent)

void TrashCanComponent::Fields(engine::FieldVisitor& v) {
  DataMonBehaviour::Fields(v);
  v.Field("cost", cost);
  v.Field("appear", appear);
}

void TrashCanComponent::Awake() {
  DataMonBehaviour::Awake();
  HideConvertEffect();
  RegEvent(EventEnum::ShowTranCanEffect, [this] { ShowConvertEffect(); });
  RegEvent(EventEnum::HideTranCanEffect, [this] { HideConvertEffect(); });
}

void TrashCanComponent::InitData(const std::vector<std::any>& args) {
  if (args.empty()) return;
  if (auto* at = std::any_cast<engine::Node*>(&args[0]); at && *at) node()->SetPosition((*at)->position());
}

void TrashCanComponent::Update() {
  TrashCanHouse* house = Data();
  // Formatted only when the price changes: a new string every frame would allocate every frame.
  if (house) {
    const double gold = house->GetConvertGold();
    if (costText.empty() || gold != costTextGold) {
      costText = MathSelf::BigNumber(gold).ToString();
      costTextGold = gold;
    }
  }
  if (!isGet) return;
  float s = node()->localScale().x;
  float dt = engine::Time::deltaTime();
  if (isExpand) {
    s = std::min(s + kPulseRate * dt, kPulseScale);
    if (s >= kPulseScale) isExpand = false;
  } else {
    s = std::max(s - kPulseRate * dt, 1.0f);
    if (s <= 1.0f) {
      isGet = false;
      isExpand = true;
    }
  }
  node()->SetLocalScale(glm::vec3(s));
}

void TrashCanComponent::ConvertRubbish() {
  if (TrashCanHouse* house = Data()) house->ConvertRubbish();
}

void TrashCanComponent::ShowConvertAction(bool isShowGold) {
  engine::RoutineRunner::Main().Start(ShowConvertRoutine(isShowGold), "TrashCanComponent.ShowConvertAction", node());
}

engine::Routine TrashCanComponent::ShowConvertRoutine(bool isShowGold) {
  co_await engine::WaitSeconds{kShowDelay};
  // The runner drops the routine when the can leaves the scene; a can that is merely inactive
  // (pooled again in the meantime) shows nothing either.
  if (!node()->activeInHierarchy()) co_return;
  ShowText(isShowGold);
  isGet = true;
}

void TrashCanComponent::ShowText(bool isShowGold) {
  TrashCanHouse* house = Data();
  if (!house) return;
  engine::Node* n = node();
  float u = engine::Random::Range(-0.5f, 0.5f);
  float v = engine::Random::Range(-0.5f, 0.5f);
  glm::vec3 end = n->position() + glm::vec3(0, 1, 0) + n->forward() * u + n->right() * v;
  IGoldEffectInter* effects = IGoldEffectInter::Current();
  if (!effects) return;
  effects->ShowText("+" + MathSelf::BigNumber(house->GetConvertGold()).ToString(), n->position(), end);
  if (!isShowGold) return;
  if (engine::Camera* camera = engine::Camera::main()) effects->ShowGoldEffect(camera->WorldToScreenPoint(end));
}

void TrashCanComponent::ShowConvertEffect() {
  if (appear) appear->SetActive(true);
}

void TrashCanComponent::HideConvertEffect() {
  if (appear) appear->SetActive(false);
}

void TrashCanComponent::ResetPulse() {
  isGet = false;
  isExpand = true;
}

void TrashCanComponent::RecycleNode() {
  if (IGoldEffectInter* effects = IGoldEffectInter::Current()) effects->RecycleAllText();
  ResetPulse();
}

void TrashCanComponent::ReuseNode() { ResetPulse(); }

}  // namespace K537_Game
