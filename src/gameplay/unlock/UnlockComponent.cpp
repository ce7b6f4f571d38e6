#include "gameplay/unlock/UnlockComponent.h"

#include <cmath>
#include <limits>

#include "core/math/BigNumber.h"
#include "core/sound/GameSound.h"
#include "core/math/Rounding.h"
#include "gameplay/feedback/IGoldEffectInter.h"
#include "platform/camera.h"
#include "platform/loop.h"
#include "platform/math.h"
#include "platform/ui.h"
#include "platform/resources.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(UnlockComponent)

namespace {

// A price beyond the int range runs at the largest rate there is rather than at whatever the
// conversion of an out-of-range double would make of it.
int SpeedOf(double unlockCost) {
  if (!(unlockCost > 0)) return 0;
  if (unlockCost >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(unlockCost);
}

}  // namespace

void UnlockComponent::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("jinbi", jinbi);
}

void UnlockComponent::Awake() {
  BaseMonBehaviour::Awake();
  progress = node()->Find(kProgressPath);
  cost = node()->Find(kCostPath);
  if (!progress || !cost) WarnLog("pad without \"lock_bg/progress\" or \"lock_bg/cost\"");
}

// A pad turned to lie along a border still shows its price the right way up: the coin and the
// figure turn back to the camera's heading about the pad's middle; the frame and the bar keep the pad's.
void UnlockComponent::Start() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const float turn = camera->node()->eulerAngles().y - node()->eulerAngles().y;
  if (std::abs(std::remainder(turn, 360.0f)) < 1.0f) return;
  const glm::quat q = engine::AngleAxis(turn, {0, 1, 0});
  for (const char* path : kPricePaths)
    if (engine::Node* n = node()->Find(path)) {
      n->SetLocalPosition(q * n->localPosition());
      n->SetLocalRotation(q * n->localRotation());
    }
}

double UnlockComponent::Remaining() const { return info->GetUnlockCost() - info->ReadyCostGold(); }

void UnlockComponent::Show(double shownCost, double remaining) {
  costText = MathSelf::BigNumber(shownCost).ToString();
  if (auto* label = cost ? cost->GetComponent<engine::Text>() : nullptr) {
    label->SetText(costText);
    // The label's box is only as wide as its figure (its text starts at its left edge): what the
    // camera keeps clear of the HUD is the price the player reads, not empty room after it.
    if (costText.size() != fittedLength)
      if (auto* box = cost->GetComponent<engine::RectTransform>()) {
        fittedLength = costText.size();
        box->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, label->preferredWidth() + kCostSlack);
      }
  }
  double price = info->GetUnlockCost();
  // A free unlock has nothing left to pay: the bar is full rather than a division by zero.
  progressFill = price > 0 ? static_cast<float>((price - remaining) / price) : 1.0f;
}

void UnlockComponent::Init(IUnlockInter* unlock) {
  info = unlock;
  if (!info) return;
  double remaining = Remaining();
  currentShowGold = remaining;
  Show(remaining, remaining);
  speed = SpeedOf(info->GetUnlockCost());
}

void UnlockComponent::Update() {
  if (!info) return;
  float dt = engine::Time::deltaTime();
  currentTime += dt;
  double remaining = Remaining();
  if (currentShowGold == remaining) return;
  if (currentTime >= kCoinInterval) {
    currentTime = 0;
    if (IGoldEffectInter* effects = IGoldEffectInter::Current()) effects->ShowOutGoldEffect(jinbi);
    GameSound::PlayAt("Drop", node()->position(), 0.5f);
  }
  float shown = engine::MoveTowards(static_cast<float>(currentShowGold), static_cast<float>(remaining),
                                    static_cast<float>(speed) * dt);
  // The step is taken in single precision, so an amount no float can hold exactly would never be
  // reached: landing on its float counts as arriving, or coins would fly for ever.
  currentShowGold = shown == static_cast<float>(remaining) ? remaining : static_cast<double>(shown);
  Show(Rounding::HalfEven(currentShowGold, 0), currentShowGold);
}

}  // namespace K537_Game
