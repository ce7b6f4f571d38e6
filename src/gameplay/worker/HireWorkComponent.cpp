#include "gameplay/worker/HireWorkComponent.h"

#include "core/text/TimeSpanText.h"
#include "gameplay/house/ItemHouseComponent.h"
#include "gameplay/level/LoadComponent.h"
#include "gameplay/worker/ItemPrefabConfig.h"
#include "model/house/ItemHouse.h"
#include "platform/animation.h"
#include "platform/loop.h"
#include "platform/navigation.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(HireWorkComponent)

namespace {

constexpr const char* kWorkerTag = "Player";

void ShowText(engine::Node* node, const std::string& text) {
  if (auto* label = node ? node->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

glm::vec2 Ground(const glm::vec3& p) { return {p.x, p.z}; }

}  // namespace

void HireWorkComponent::Awake() {
  Base::Awake();
  agent = node()->GetComponent<engine::NavMeshAgent>();
  // The agent only plans: it rests between a path's request and its answer.
  if (agent) agent->SetEnabled(false);
  animator = node()->GetComponentInChildren<engine::Animator>(true);
  node()->SetTag(kWorkerTag);
  if (jindutiao) jindutiao->SetActive(false);
}

void HireWorkComponent::EnsureFsm() {
  if (hireFsm) return;
  auto fsm = HireFsmSystem::CreateHireFsm(this);
  hireFsm = fsm.get();
  humTaskFsmSystem = std::move(fsm);
  state = hireFsm->Id();
}

void HireWorkComponent::InitData(const std::vector<std::any>& args) {
  if (!args.empty())
    if (auto* at = std::any_cast<glm::vec3>(&args[0])) {
      // Off the mesh (a world not open yet) the worker is still put where it belongs.
      if (!agent || !agent->Warp(*at)) node()->SetPosition(*at);
    }
  level = {};
  if (hireFsm) hireFsm->Enable(HireWorkState::Collecting);
  else EnsureFsm();
  state = hireFsm->Id();
  RefreshCapacityInfo();
}

void HireWorkComponent::ShowUI() {
  if (agent) agent->SetEnabled(false);
  engine::Node* self = node();
  if (engine::Node* parent = self->parent()) {
    const float lift = box ? box->center.get().y : 0.0f;
    self->SetPosition(parent->position() + parent->forward() * kPreviewDistance - glm::vec3(0.0f, lift, 0.0f));
  }
  EnsureFsm();
  hireFsm->Enable(HireWorkState::ShowUI);
  state = HireWorkState::ShowUI;
  if (bagCapacity) bagCapacity->SetActive(false);
}

float HireWorkComponent::Speed() const {
  HireCharacterInfo* worker = Data();
  return worker ? worker->GetMoveSpeed(itemID) : 0.0f;
}

void HireWorkComponent::StartMove(const glm::vec3& endPos) {
  if (!agent) return;
  agent->SetEnabled(true);
  agent->updatePosition = false;
  agent->updateRotation = false;
  agent->Warp(node()->position());
  agent->SetDestination(endPos);
}

bool HireWorkComponent::GetPath(std::vector<glm::vec3>& path) {
  path.clear();
  // Without an agent there is no way anywhere: an empty path, asked for once.
  if (!agent) return true;
  if (agent->isActiveAndEnabled() && agent->pathPending()) return false;
  const engine::NavMeshPath& planned = agent->path();
  path.reserve(engine::NavMeshPath::kMaxCorners + 1);  // once: a longer path than before must not grow it in play
  path.assign(planned.corners.begin(), planned.corners.end());
  agent->SetEnabled(false);
  return true;
}

int HireWorkComponent::RefreshMovePos(const std::vector<glm::vec3>& path, int waypointIndex) {
  const int count = static_cast<int>(path.size());
  if (waypointIndex < 0) waypointIndex = 0;
  if (waypointIndex >= count) return waypointIndex;
  engine::Node* self = node();
  glm::vec3 position = self->position();
  if (glm::distance(position, path[waypointIndex]) < kCornerSnapDistance) {
    position = path[waypointIndex];
    self->SetPosition(position);
    if (++waypointIndex >= count) return waypointIndex;
  }
  const glm::vec3& corner = path[waypointIndex];
  position = engine::MoveTowards(position, corner, Speed() * engine::Time::deltaTime());
  self->SetPosition(position);
  // Turned on the ground only: corners a little higher or lower must not tilt the worker.
  self->LookAt(glm::vec3(corner.x, position.y, corner.z));
  return waypointIndex;
}

// Measured on the ground: the mesh's corners sit a little above or below the points walked to.
bool HireWorkComponent::CheckArrivePos(const glm::vec3& endPos, float minDistance) const {
  if (minDistance == 0.0f) minDistance = (box ? box->size.get().z * node()->lossyScale().z : 0.0f) + kArriveMargin;
  return glm::distance(Ground(node()->position()), Ground(endPos)) <= minDistance;
}

void HireWorkComponent::SetAnimatorState(int stateId) {
  if (animator) animator->SetInteger("State", stateId);
}

LevelComponent* HireWorkComponent::GetLevelComponent() {
  HireCharacterInfo* worker = Data();
  if (!worker) return nullptr;
  if (LevelComponent* cached = level.Get();
      cached && cached->isActiveAndEnabled() && cached->WorldID == worker->WorldID())
    return cached;
  level = {};
  engine::Scene* scene = node()->scene();
  LoadComponent* root = scene ? scene->FindComponent<LoadComponent>() : nullptr;
  if (!root) return nullptr;
  for (LevelComponent* candidate : root->node()->GetComponentsInChildren<LevelComponent>())
    if (candidate->WorldID == worker->WorldID()) {
      level = engine::Weak<LevelComponent>(candidate);
      return candidate;
    }
  return nullptr;
}

RubbishComponent* HireWorkComponent::GetRubbishComponent() {
  LevelComponent* world = GetLevelComponent();
  return world ? world->GetRandomRubbish() : nullptr;
}

TrashCanComponent* HireWorkComponent::GetTrashCanComponent() {
  LevelComponent* world = GetLevelComponent();
  return world ? world->GetTrashCan() : nullptr;
}

engine::Node* HireWorkComponent::GetItemHouseBirth() {
  LevelComponent* world = GetLevelComponent();
  auto* house = world ? world->node()->GetComponentInChildren<ItemHouseComponent>(true) : nullptr;
  return house ? house->hireCharacterBirth : nullptr;
}

bool HireWorkComponent::CheckItemID() {
  HireCharacterInfo* worker = Data();
  K537_Game::ItemHouse* house = worker ? worker->ItemHouse() : nullptr;
  if (!house) return false;
  const int wanted = house->UsingItemID();
  if (wanted == itemID) return false;
  // Without a body for the new tool the worker keeps the one it wears: walking to the item house
  // would end in no worker at all.
  auto* table = ConfigManager::GetConfig<ItemPrefabConfig>();
  if (table && table->HasPool(wanted, id)) return true;
  if (missingBodyItemID != wanted)
    ErrLog(TextFormat::Format("no body of worker {0} for tool {1}: the worker keeps tool {2}", id, wanted, itemID));
  missingBodyItemID = wanted;
  return false;
}

void HireWorkComponent::RefreshItem() {
  HireCharacterInfo* worker = Data();
  if (!worker) return;
  worker->LoadComponent("item");
  if (auto* table = ConfigManager::GetConfig<ItemPrefabConfig>()) table->RecycleNode(this);
}

int HireWorkComponent::BagRubbishCount() const {
  HireCharacterInfo* worker = Data();
  return worker ? worker->BagRubbishCount() : 0;
}

void HireWorkComponent::ShowUIInfo() {
  spin.Kill();
  spin = engine::Tweens::LocalRotateBy(node(), {0.0f, 360.0f, 0.0f}, kPreviewTurnSeconds)
             .SetEase(engine::Ease::Linear)
             .SetLoops(-1);
}

void HireWorkComponent::RefreshCapacityInfo() {
  Base::RefreshCapacityInfo();
  ShowText(bagCapacity.Get(), capacityText);
  if (jindutiao) jindutiao->SetActive(false);
  if (lb_time) lb_time->SetActive(true);
}

void HireWorkComponent::RefreshItemTime(const HireCharacterInfo& worker) {
  const K537_Game::ItemHouse* house = worker.ItemHouse();
  const std::int64_t left = itemID != 0 && house ? house->GetBuffLeftTime(itemID) : 0;
  // The text changes once a second; the twelve workers of a town need not format it every frame.
  const std::int64_t seconds = left > 0 ? left / TimeSpanText::kTicksPerSecond : -1;
  if (seconds == shownSeconds) return;
  shownSeconds = seconds;
  timeText = left > 0 ? TimeSpanText::HhMmSs(left) : std::string();
  ShowText(lb_time.Get(), timeText);
}

void HireWorkComponent::Update() {
  Base::Update();
  if (hireFsm) state = hireFsm->Id();
  // A worker replaced during its own update is already back in its pool.
  if (bagCapacity) bagCapacity->SetActive(state != HireWorkState::ShowUI && node()->activeInHierarchy());
  HireCharacterInfo* worker = Data();
  if (!worker) {
    if (!timeText.empty()) ShowText(lb_time.Get(), std::string());
    timeText.clear();
    shownSeconds = -1;
    return;
  }
  RefreshItemTime(*worker);
  if (animator) animator->speed = Speed();
}

void HireWorkComponent::RecycleNode() {
  Base::RecycleNode();
  if (hireFsm) hireFsm->TransferState(HireWorkState::ShowUI);
  state = HireWorkState::ShowUI;
  spin.Kill();
  engine::Tweens::Kill(node());
  if (agent) agent->SetEnabled(false);
  rubbishComponent = {};
  if (bagCapacity) bagCapacity->SetActive(false);
  // A body waiting in its pool belongs to no worker: its next hand-out binds it anew, or, as a
  // preview model, to nothing.
  LoadData(nullptr);
}

void HireWorkComponent::ReuseNode() {
  Base::ReuseNode();
  missingBodyItemID = -1;
  shownSeconds = -1;
  level = {};
  if (hireFsm) {
    hireFsm->TransferState(HireWorkState::Collecting);
    state = hireFsm->Id();
  }
}

}  // namespace K537_Game
