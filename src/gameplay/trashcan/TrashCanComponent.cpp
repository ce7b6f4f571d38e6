/*
 * Turns each piece released into the can into gold at once, and shows the result a little later.
 * Payment and display are separate calls: ConvertRubbish records what the wallet gained, then
 * ShowConvertAction hands that figure to a delayed routine, so the two must be called in that
 * order. The routine adds to a pending sum and starts the pulse, and Update lets the sum rise as
 * one text once the last text is old enough. Update also keeps the price label current, turned to
 * the camera and faded while texts rise. Active cans list themselves in a shared static list.
 */
#include "gameplay/trashcan/TrashCanComponent.h"

#include <algorithm>
#include <cmath>

#include "core/math/BigNumber.h"
#include "gameplay/feedback/IGoldEffectInter.h"
#include "core/sound/GameSound.h"
#include "model/player/PlayerManager.h"
#include "platform/camera.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/ui.h"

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

void TrashCanComponent::OnEnable() {
  DataMonBehaviour::OnEnable();
  // The list holds raw pointers, each at most once; OnDisable takes the can out again.
  if (std::find(standing.begin(), standing.end(), this) == standing.end()) standing.push_back(this);
}

void TrashCanComponent::OnDisable() {
  std::erase(standing, this);
  DataMonBehaviour::OnDisable();
}

// The first argument must hold exactly an engine::Node*; with another type or a null node the can
// stays where it is.
void TrashCanComponent::InitData(const std::vector<std::any>& args) {
  if (args.empty()) return;
  if (auto* at = std::any_cast<engine::Node*>(&args[0]); at && *at) node()->SetPosition((*at)->position());
}

namespace {
// What a piece pays as the player counts it: the wallet holds whole gold and carries the rest.
double WholeGold(double gold) { return std::floor(gold + 1e-6); }
}  // namespace

void TrashCanComponent::Update() {
  if (TrashCanHouse* house = Data()) RefreshCost(WholeGold(house->GetConvertGold()));
  // These steps come before the pulse's early return, so a waiting sum still rises when no pulse
  // runs.
  FaceCamera();
  FlushText();
  FadePriceWhilePaying();
  if (!isGet) return;
  float s = node()->localScale().x;
  float dt = engine::Time::deltaTime();
  if (isExpand) {
    // At 2 units a second the can grows from 1 to 1.1 in about 0.05 s and shrinks back in the same
    // time; the clamps stop a long frame from overshooting.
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

void TrashCanComponent::RefreshCost(double perPiece) {
  // Rebuilt only when the pay changes (a level-up, a buff, a bonus), not every frame.
  if (perPiece == shownCost && !costText.empty()) return;
  shownCost = perPiece;
  costText = MathSelf::BigNumber(perPiece).ToString();
  if (auto* label = cost ? cost->GetComponentInChildren<engine::Text>(true) : nullptr)
    label->SetText("<sprite name=\"Gold\">" + costText);
}

void TrashCanComponent::FadePriceWhilePaying() {
  if (!cost) return;
  // The rising sums say what the can pays; the price over it would only crowd them and the hero's
  // own label into one knot, so it steps back while they rise and while the hero stands at it.
  auto* group = cost->GetComponent<engine::CanvasGroup>();
  if (!group) group = cost->AddComponent<engine::CanvasGroup>();
  // Both times start far in the past, so a new can shows its price in full. Fading from 1 to 0.15
  // at 4 a second takes about 0.21 s.
  const bool paying = engine::Time::time() - std::max(lastTextAt, lastCrowdedAt) < kPriceQuietSeconds;
  const float target = paying ? kPriceThinAlpha : 1.0f;
  const float step = kPriceFadeRate * engine::Time::deltaTime();
  const float a = group->alpha() < target ? std::min(target, group->alpha() + step) : std::max(target, group->alpha() - step);
  if (a != group->alpha()) group->SetAlpha(a);
}

void TrashCanComponent::FaceCamera() {
  if (!cost) return;
  if (engine::Camera* camera = engine::Camera::main())
    cost->SetRotation(engine::LookRotation(camera->node()->forward(), {0, 1, 0}));
}

void TrashCanComponent::ConvertRubbish() {
  TrashCanHouse* house = Data();
  if (!house) return;
  auto& wallet = PlayerInfo::PlayerManager::Instance().GoldInterface();
  const double before = wallet.Gold();
  house->ConvertRubbish();
  // The wallet's own difference is taken, not the nominal price, so the text matches the gold that
  // really arrived; it can be 0 while a fraction is carried.
  lastPaid = wallet.Gold() - before;
  GameSound::PlayAt("Coin", node()->position());
}

// The sum is passed by value, so a further payment during the delay does not alter this one's
// text.
void TrashCanComponent::ShowConvertAction(bool isShowGold) {
  engine::RoutineRunner::Main().Start(ShowConvertRoutine(isShowGold, lastPaid), "TrashCanComponent.ShowConvertAction",
                                      node());
}

engine::Routine TrashCanComponent::ShowConvertRoutine(bool isShowGold, double paid) {
  co_await engine::WaitSeconds{kShowDelay};
  // The runner drops the routine when the can leaves the scene; a can that is merely inactive
  // (pooled again in the meantime) shows nothing either.
  if (!node()->activeInHierarchy()) co_return;
  QueueText(isShowGold, paid);
  // A pulse already running is not restarted; it carries on in its current direction.
  isGet = true;
}

void TrashCanComponent::QueueText(bool isShowGold, double paid) {
  pendingPaid += paid;
  pendingGold = pendingGold || isShowGold;
  FlushText();
}

void TrashCanComponent::FlushText() {
  // Example: after a text at 0 s, payments of 3 queued at 0.1 s and 0.2 s rise together as +6 at
  // about 0.3 s. A sum of 0 raises no text.
  if (pendingPaid <= 0 || engine::Time::time() - lastTextAt < kTextGap) return;
  lastTextAt = engine::Time::time();
  const double paid = pendingPaid;
  const bool gold = pendingGold;
  pendingPaid = 0;
  pendingGold = false;
  ShowText(gold, paid);
}

void TrashCanComponent::ShowText(bool isShowGold) {
  if (TrashCanHouse* house = Data()) ShowText(isShowGold, WholeGold(house->GetConvertGold()));
}

void TrashCanComponent::ShowText(bool isShowGold, double paid) {
  TrashCanHouse* house = Data();
  if (!house) return;
  engine::Node* n = node();
  float u = engine::Random::Range(-0.5f, 0.5f);
  float v = engine::Random::Range(-0.5f, 0.5f);
  // The text ends one unit above the can, shifted at random by up to half a unit each way so
  // successive texts do not overlap exactly.
  glm::vec3 end = n->position() + glm::vec3(0, 1, 0) + n->forward() * u + n->right() * v;
  IGoldEffectInter* effects = IGoldEffectInter::Current();
  if (!effects) return;
  effects->ShowText("+" + MathSelf::BigNumber(paid).ToString(), n->position(), end);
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
  // Dropped so that the can does not show an earlier stay's payments when it is taken from the
  // pool again.
  pendingPaid = 0;
  pendingGold = false;
}

void TrashCanComponent::ReuseNode() { ResetPulse(); }

}  // namespace K537_Game
