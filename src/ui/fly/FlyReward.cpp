#include "ui/fly/FlyReward.h"

#include <algorithm>
#include <any>

#include "extras/fly/FlyGoldMgr.h"
#include "platform/loop.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "ui/fly/UIFlyReward.h"
#include "ui/form/UI.h"

TIDY_REGISTER_COMPONENT(FlyReward)

using FlyGold::FlyGoldMgr;
using FlyGold::FlyRewardType;

void FlyReward::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("offsetPos", offsetPos);
  v.Field("nd_Gold", nd_Gold);
  v.Field("nd_Gift", nd_Gift);
}

void FlyReward::Awake() {
  BaseMonBehaviour::Awake();
  InitPositions();
}

void FlyReward::InitPositions() {
  // The points are laid out in the screen the flyer crosses now: in the band under the header, near
  // the sides, where it covers neither the hero in the middle nor the side buttons low down, and is
  // out of the way of the pads and prices around the hero. A window of another shape lays them again.
  glm::vec2 half(375, 667);
  if (auto* parent = node()->parent() ? node()->parent()->GetComponent<engine::RectTransform>() : nullptr) {
    const engine::Rect r = parent->rect();
    if (r.width > 1 && r.height > 1) half = 0.5f * glm::vec2(r.width, r.height);
  }
  if (positioned && half == laidOutFor) return;
  positioned = true;
  laidOutFor = half;
  const float x = std::max(kSideMin, half.x - kSideInset);
  const float top = half.y - kTopInset;
  spawnPos = glm::vec3(half.x + kOffEdge, top - kBandStep, Z_POS) + offsetPos;
  repePos = glm::vec3(x, top - kBandStep, Z_POS) + offsetPos;
  posList = {glm::vec3(x, top, Z_POS) + offsetPos, glm::vec3(x - kSideStep, top - kBandStep, Z_POS) + offsetPos,
             glm::vec3(x, top - 2 * kBandStep, Z_POS) + offsetPos};
}

void FlyReward::RandomPos() {
  // The three points differ, so a couple of draws find another one.
  for (;;) {
    const glm::vec3 next = posList[engine::Random::Range(0, static_cast<int>(posList.size()))];
    const glm::vec3 d = next - repePos;
    if (glm::dot(d, d) >= 1e-10f) {
      repePos = next;
      return;
    }
  }
}

std::vector<glm::vec3> FlyReward::GetMovePath(const glm::vec3& s, const glm::vec3& e) {
  std::vector<glm::vec3> path = engine::Tweens::PathPoints();
  path.resize(5);
  path[0] = glm::vec3(s.x, 1.2f * s.y, s.z);
  for (int i = 1; i < 5; ++i) {
    const float j = i % 2 ? engine::Random::Range(0.5f, 1.5f) : engine::Random::Range(-1.5f, -0.5f);
    // x advances a fifth of the way per step while y bobs around 1.2 * s.y: from x 0 to 200 the
    // points are 0, 40, 80, 120 and then e itself, so the last leg is twice as wide.
    path[i] = glm::vec3(path[i - 1].x + (e.x - s.x) / 5, 1.2f * s.y + j, Z_POS);
  }
  path[4] = e;
  return path;
}

void FlyReward::StartFly() {
  InitPositions();
  currentType = FlyGoldMgr::Instance().CurrentType();
  if (nd_Gold) nd_Gold->SetActive(currentType == FlyRewardType::Coin);
  if (nd_Gift) nd_Gift->SetActive(currentType != FlyRewardType::Coin);
  StopMotion();
  RandomPos();
  isRecycle = false;
  node()->SetLocalPosition(spawnPos);
  startTime = engine::Time::time();
  dir = 1;
  engine::Weak<FlyReward> self(this);
  move = engine::Tweens::LocalMove(node(), repePos, MOVE_TIME).SetEase(engine::Ease::InOutQuad).OnComplete([self] {
    if (FlyReward* me = self.Get()) me->RepeMove();
  });
}

void FlyReward::RepeMove() {
  RandomPos();
  dir = -dir;
  // Mirrors the drawn point on alternate legs. StartFly sets dir to 1 and it flips before use, so
  // the first wander turns x 200 into -200; x 0 stays put.
  const glm::vec3 target(repePos.x * static_cast<float>(dir), repePos.y, repePos.z);
  wander = engine::Tweens::LocalPath(node(), GetMovePath(node()->localPosition(), target), ANIM_TIME,
                                     engine::PathType::CatmullRom, 10)
               .SetEase(engine::Ease::InOutQuad);
  engine::Weak<FlyReward> self(this);
  // Counts from the start of the leg: 4 seconds of flight, then 3 of rest, before the next one.
  wait = engine::Tweens::DelayedCall(ANIM_TIME + WAIT_TIME, [self] {
           if (FlyReward* me = self.Get()) me->RepeMove();
         }).SetTarget(node());
}

void FlyReward::Update() {
  if (currentType == FlyRewardType::None || isRecycle) return;
  if (engine::Time::time() - startTime < REWARD_DISAPPEAR_TIME) return;
  isRecycle = true;
  StopMotion();
  RecycleMove();
}

void FlyReward::Recycle() {
  StopMotion();
  isRecycle = true;
  RecycleMove();
}

void FlyReward::RecycleMove() {
  // Leaves by the side of the latest leg: with dir -1 the exit is at x -475, not 475.
  const glm::vec3 target(spawnPos.x * static_cast<float>(dir), spawnPos.y, spawnPos.z);
  engine::Weak<FlyReward> self(this);
  move = engine::Tweens::LocalPath(node(), GetMovePath(node()->localPosition(), target), MOVE_TIME,
                                   engine::PathType::CatmullRom, 10)
             .SetEase(engine::Ease::InOutQuad)
             .OnComplete([self] {
               FlyReward* me = self.Get();
               if (!me) return;
               me->currentType = FlyRewardType::None;
               FlyGoldMgr::Instance().EndOffer();
               me->Hide();
             });
}

void FlyReward::StopMotion() {
  move.Kill();
  wander.Kill();
  wait.Kill();
}

bool FlyReward::IsMoving() const { return move.IsActive() || wander.IsActive() || wait.IsActive(); }

void FlyReward::Hide() { node()->SetActive(false); }

void FlyReward::OnClick(std::string) {
  // A tap on the way out still claims the offer: it is out until the element is gone.
  if (currentType == FlyRewardType::None) return;
  const FlyRewardType type = currentType;
  StopMotion();
  // Cleared before the panel opens, hence the copy in type. The offer itself must stay out, as the
  // panel reads it from FlyGoldMgr.
  currentType = FlyRewardType::None;
  Hide();
  UI* ui = UI::Existing();
  // Without its panel the offer could never be claimed nor closed: let it go so the next one comes.
  if (!ui || !ui->ShowForm<UIFlyReward, FlyRewardType>({type})) FlyGoldMgr::Instance().EndOffer();
}
