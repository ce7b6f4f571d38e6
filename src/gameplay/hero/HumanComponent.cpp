/*
 * Drives the hero's body in the scene. Awake hooks up its parts and events, InitData places it and
 * builds the movement, task and guide machines, and those machines call back here to step, to test
 * for a can and to take a tool pickup. Update advances movement and guide, then refreshes the tool
 * timer, the bag label and the camera framing. Speed, level and tool are read from the model
 * behind Data(), so a body can be swapped without losing them; the swap starts when the model's
 * tool differs from the one in configInfo.
 */
#include "gameplay/hero/HumanComponent.h"

#include <algorithm>
#include <cmath>

#include "core/IFormService.h"
#include "core/text/TimeSpanText.h"
#include "gameplay/common/RewardAdGate.h"
#include "gameplay/hero/AdGetItem.h"
#include "gameplay/hero/HumTaskFsmSystem.h"
#include "gameplay/hero/WorkerPrefabConfig.h"
#include "gameplay/house/OpenUIComponent.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/unlock/UnlockComponent.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "model/world/WorldManager.h"
#include "platform/animation.h"
#include "platform/effects.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "presentation/camera/CharacterCamera.h"
#include "presentation/camera/FollowComponent.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(HumanComponent)

namespace {

constexpr const char* kLineMaterial = "Sprites/Default";
constexpr const char* kToolAdReason = "AddBattery";
const glm::vec4 kFlashColor{1.0f, 0.0f, 0.0f, 1.0f};

// The label's parts may carry UI labels; the strings are kept on the hero either way.
void ShowText(engine::Node* node, const std::string& text) {
  // A null node, or one without a text part, is skipped, so callers can pass optional fields
  // straight in.
  if (auto* label = node ? node->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

}  // namespace

// Keeps a pointer to the config, not a copy, so the config must outlive its use here; Update
// compares its ItemID with the tool in use. The cart gets its own deviation angle, other tools the
// default one.
void HumanComponent::Init(const WorkerPrefabConfigInfo& config) {
  configInfo = &config;
  movement.Move_Deviation_Angle = config.ItemID == kCartItemID ? kCartDeviationAngle : HumanMovement::kDefaultDeviationAngle;
}

void HumanComponent::Awake() {
  Base::Awake();
  RegEvent(EventEnum::Character_Move, [this](const glm::vec2& direction) { movement.PlayerInput = direction; });
  // The numbers are refreshed before the upgrade panel opens, so the label already carries the new
  // level behind it.
  RegEvent(EventEnum::ClientCharacterLevelUp, [this] {
    RefreshCapacityInfo();
    if (IFormService* forms = IFormService::Current()) forms->ShowForm(kUpgradeForm, {});
  });
  movement.self = node();
  movement.box = box;
  movement.agent = node()->GetComponent<engine::NavMeshAgent>();
  movement.animator = node()->GetComponentInChildren<engine::Animator>(true);
  if (engine::Scene* s = node()->scene()) line = s->FindComponent<engine::LineRenderer>(true);
  // A material set in the scene is kept; the default fills in just when none is named.
  if (line && line->material.empty()) line->material = kLineMaterial;
  if (!line) WarnLog("no guide line in the scene: the way to the trash can and the tutorial's targets is not drawn");
  // The resting colour is read before anything recolours the label. Each flash starts from it and
  // ends on it.
  if (auto* label = bagCapacity ? bagCapacity->GetComponent<engine::Text>() : nullptr) initColor = label->color();
  capacityColor = initColor;
}

// Accepts an optional first argument holding a position; with no arguments, or one of another
// type, the hero stays where it is. The machines are made after the placing, so their first
// choices are based on the new spot.
void HumanComponent::InitData(const std::vector<std::any>& args) {
  FollowWithCamera();
  if (!args.empty())
    if (auto* at = std::any_cast<glm::vec3>(&args[0])) {
      // Off the mesh (a scene without one yet) the hero is still put where it belongs.
      if (!movement.agent || !movement.agent->Warp(*at)) node()->SetPosition(*at);
    }
  RefreshCapacityInfo();
  humFsmSystem = HumFsmSystem::CreateHumanMoveFsm(this);
  auto tasks = HumTaskFsmSystem::CreateHumanTakeFsm(this);
  // The typed pointer is taken before ownership moves to humTaskFsmSystem. It does not own the
  // machine and is valid for as long as that member keeps it.
  taskFsm = tasks.get();
  humTaskFsmSystem = std::move(tasks);
  // The previous guide machine must stop before it is replaced, or its line would stay drawn with
  // nobody left to clear it.
  StopGuide();
  hunGuideFsmSystem = HumanGuideFsmSystem::CreateHumanGuideFsmSystem(this);
  stateId = humFsmSystem->Id();
  humanCollectState = taskFsm->Id();
}

void HumanComponent::StopGuide() {
  if (hunGuideFsmSystem) hunGuideFsmSystem->Stop();
}

void HumanComponent::FollowWithCamera() {
  engine::Scene* s = node()->scene();
  if (!s) return;
  auto* follow = s->FindComponent<FollowComponent>(true);
  // A scene without a follow node gets one here; an existing one is taken over and pointed at this
  // body.
  if (!follow) follow = s->CreateNode("Follow")->AddComponent<FollowComponent>();
  follow->followNode = node();
  followed = engine::Weak<FollowComponent>(follow);
  // Forgetting the framed level makes the next FrameWorld rebuild its lists at once instead of
  // waiting for the counter.
  framedLevel = nullptr;
  if (auto* camera = s->FindComponent<CharacterCamera>(true)) {
    camera->followComponent = follow;
    camera->CheckPos();
  }
}

// Without a model the speed is zero.
float HumanComponent::Speed() const {
  HeroInfo* hero = Data();
  return hero ? hero->MoveSpeed() : 0.0f;
}

bool HumanComponent::IsCanWalk() { return movement.IsCanWalk(Speed(), HeroInfo::CanWalkTags); }

void HumanComponent::RefreshMovePos() { movement.RefreshMovePos(Speed(), engine::Time::deltaTime()); }

// Asked by the task machine every frame to decide on unloading. Reach is half the longer ground
// side of the hero's box plus a margin, so the hero counts as a circle and its facing does not
// matter.
bool HumanComponent::TouchesTrashCan() {
  const float reach = (box ? 0.5f * std::max(box->size.get().x, box->size.get().z) : 0.0f) + kTouchMargin;
  // The few cans standing are looked at directly: every frame, so no scene search and no probe.
  for (TrashCanComponent* can : TrashCanComponent::Standing()) {
    auto* canBox = can->node()->GetComponent<engine::BoxCollider>();
    if (!canBox || !canBox->enabled()) continue;
    const engine::WorldBox b = canBox->worldBox();
    // The hero's centre in the can box's own frame, measured on the ground.
    const glm::vec3 local = glm::inverse(b.rotation) * (node()->position() - b.centre);
    // How far the centre lies outside the box on each ground axis, zero when within its span. With
    // half extents of 0.5 and 0.5 and a centre at 0.8, 0.9, the overshoot is 0.3, 0.4, a distance
    // of 0.5, so a reach of 0.5 or more touches. Comparing squares avoids a root.
    const glm::vec2 outside(std::max(0.0f, std::abs(local.x) - b.halfExtents.x),
                            std::max(0.0f, std::abs(local.z) - b.halfExtents.z));
    if (glm::dot(outside, outside) <= reach * reach) return true;
  }
  return false;
}

// The colour is stored even without a label, because the flash tweens read their current value
// from capacityColor.
void HumanComponent::SetCapacityColor(const glm::vec4& color) {
  capacityColor = color;
  if (auto* label = bagCapacity ? bagCapacity->GetComponent<engine::Text>() : nullptr) label->SetColor(color);
}

void HumanComponent::ShowBagMaxEffect() {
  // A new flash starts from the resting colour rather than from wherever the last one stood.
  flash.Kill();
  SetCapacityColor(initColor);
  auto colour = [this](const glm::vec4& to) {
    return engine::Tweens::To<glm::vec4>([this] { return capacityColor; },
                                         [this](const glm::vec4& c) { SetCapacityColor(c); }, to, kFlashSeconds)
        .LinkTo(this);
  };
  flash = engine::Tweens::NewSequence();
  flash.Append(colour(kFlashColor)).Append(colour(initColor));
  // One pass goes to the flash colour and back to the resting one, so the label ends as it began
  // however many passes run.
  flash.SetLoops(2);
  flash.LinkTo(this);
}

void HumanComponent::ChangeItem(AdGetItem* item) {
  HeroInfo* hero = Data();
  // A pickup for the tool already in use is ignored, so no advertisement plays for nothing.
  if (!item || !hero || item->itemID == hero->UsingItemID()) return;
  // The id is copied out because the pickup may be gone when the advertisement ends; the callback
  // holds no pointer to it.
  const int itemID = item->itemID;
  engine::Weak<HumanComponent> self(this);
  RewardAdGate::ShowRewardAd(kToolAdReason, true, [self, itemID] {
    // The body may have been swapped while the advertisement played; the model is what counts.
    if (HumanComponent* hero = self.Get(); hero && hero->Data()) hero->Data()->ChangeItem(itemID);
    else if (HeroInfo* model = WorldManager::Instance().ClientCharacter()) model->ChangeItem(itemID);
  });
}

void HumanComponent::RefreshCapacityInfo() {
  Base::RefreshCapacityInfo();
  ShowText(bagCapacity.Get(), capacityText);
  HeroInfo* hero = Data();
  if (!hero) return;
  if (jindutiao) jindutiao->SetActive(true);
  const std::int64_t need = hero->UpLevelExp();
  const std::int64_t have = hero->CurrentExp();
  levelText = TextFormat::Format("{0}", hero->Level());
  // With 30 of 120 points the bar stands at 0.25 and the text reads 30/120. A level that needs
  // nothing more shows a full bar, which also avoids dividing by zero.
  expFill = need > 0 ? static_cast<float>(static_cast<double>(have) / static_cast<double>(need)) : 1.0f;
  expText = TextFormat::Format("{0}/{1}", have, need);
  ShowText(lb_level.Get(), levelText);
  ShowText(lb_exp.Get(), expText);
  if (auto* fill = expProgress ? expProgress->GetComponent<engine::Image>() : nullptr) fill->fillAmount = expFill;
}

// Expects a model; Update checks for one before calling. Tool id 0 means no tool and hides the
// timer, while a tool with no time left shows an empty text.
void HumanComponent::RefreshItemTime() {
  HeroInfo* hero = Data();
  const bool hasTool = hero->UsingItemID() != 0;
  if (lb_time) lb_time->SetActive(hasTool);
  if (!hasTool) return;
  const std::int64_t left = hero->LeftTime();
  timeText = left > 0 ? TimeSpanText::HhMmSs(left) : std::string();
  ShowText(lb_time.Get(), timeText);
}

// Looks for a pool with a template for the tool in use before giving up the present body. When
// there is none it returns false, the body stays, and Update tries again next frame;
// missingBodyItemID keeps that from logging the same error every frame.
bool HumanComponent::ReplaceBody(HeroInfo* hero) {
  const int wanted = hero->UsingItemID();
  auto* table = ConfigManager::GetConfig<WorkerPrefabConfig>();
  const std::string key = PoolKey::Join({wanted});
  BasePoolComponent* pool = nullptr;
  if (table && table->tableInfoDict.contains(key))
    if (auto it = table->poolDict.find(key); it != table->poolDict.end()) pool = it->second.Get();
  if (!pool || !pool->copyTemplate()) {
    if (missingBodyItemID != wanted) ErrLog(TextFormat::Format("no hero template for tool {0}: the body stays", wanted));
    missingBodyItemID = wanted;
    return false;
  }
  hero->LoadComponent(nullptr);
  return true;
}

void HumanComponent::Update() {
  Base::Update();
  HeroInfo* hero = Data();
  if (!hero || !humFsmSystem) return;
  // Uses the speed stored at the end of the previous update, so a change in the model reaches the
  // animator one frame later.
  if (movement.animator) movement.animator->speed = speed;
  humFsmSystem->Update();
  if (hunGuideFsmSystem) hunGuideFsmSystem->Update();
  stateId = humFsmSystem->Id();
  if (taskFsm) humanCollectState = taskFsm->Id();
  speed = hero->MoveSpeed();
  RefreshItemTime();
  FadeLabelOverGoals();
  FrameWorld();
  // The swap comes last, so no other step of this update runs on a body that has just been
  // replaced.
  if (configInfo && configInfo->ItemID != hero->UsingItemID()) ReplaceBody(hero);
}

bool HumanComponent::MatAhead() {
  // The scene is searched once, hidden mats included, so a mat that opens later is already listed;
  // whether it is active is checked on each call.
  if (!matsFound) {
    matsFound = true;
    if (engine::Scene* s = node()->scene())
      for (OpenUIComponent* mat : s->FindComponents<OpenUIComponent>(true)) mats.emplace_back(mat->node());
  }
  const glm::vec3 here = node()->position();
  for (const auto& m : mats) {
    engine::Node* mat = m.Get();
    if (!mat || !mat->activeInHierarchy()) continue;
    // The camera looks along +z from behind the hero: the label covers the ground a few metres on.
    const glm::vec3 d = mat->position() - here;
    // The reach differs ahead and behind, since the label covers ground in front of the hero.
    if (std::abs(d.x) < kMatReachSide && d.z > -kMatReachBack && d.z < kMatReachAhead) return true;
  }
  return false;
}

void HumanComponent::FrameWorld() {
  FollowComponent* follow = followed.Get();
  if (!follow) return;
  // Pads open and close, the can is swapped by its house: the list is made again now and then, and
  // at once when the hero crosses into another world.
  LevelComponent* level = GetLevelComponent();
  if (!level) return;  // between two patches of ground: the last world stays framed
  // The counter runs down just while the level stays the same; a new level skips it and rebuilds
  // immediately.
  if (level == framedLevel && --frameRefresh > 0) return;
  framedLevel = level;
  frameRefresh = kFrameRefreshFrames;
  framedNodes.clear();
  framedOthers.clear();
  if (TrashCanComponent* can = level->GetTrashCan()) framedOthers.push_back(can->cost ? can->cost : can->node());
  // The next world's pad lies on this world's ground but under the next world's node: pads and mats
  // are taken by where they stand.
  const float middle = level->node()->position().x;
  const auto inWorld = [middle](const engine::Node* n) { return std::abs(n->position().x - middle) <= kWorldHalfWidth; };
  engine::Scene* scene = node()->scene();
  if (scene) {
    // Scene searches are repeated only when the scene's structure has changed. Between changes the
    // stored lists are filtered by what is open now.
    if (scene->structureVersion() != framedStructure) {
      framedStructure = scene->structureVersion();
      allLevels = scene->FindComponents<LevelComponent>(true);
      allPads = scene->FindComponents<UnlockComponent>(true);
      allMats = scene->FindComponents<OpenUIComponent>(true);
    }
    const auto open = [](const engine::Component* c) { return !c->IsDestroyPending() && c->node()->activeInHierarchy(); };
    // The open worlds' lawns side by side: the ground the camera need not look past.
    float minX = 1e30f, maxX = -1e30f;
    // Each lawn adds its span along x, its scale taken as its width. Lawns at 10 and 18, both 8
    // wide, span 6 to 14 and 14 to 22, giving ground from 6 to 22.
    for (LevelComponent* world : allLevels) {
      if (!open(world)) continue;
      if (engine::Node* lawn = world->node()->Find("Base/Lawn"); lawn && lawn->activeInHierarchy()) {
        const float half = 0.5f * std::abs(lawn->lossyScale().x);
        minX = std::min(minX, lawn->position().x - half);
        maxX = std::max(maxX, lawn->position().x + half);
      }
    }
    // With no open lawn the limits keep their inverted start values, the test fails and the follow
    // component's ground is left alone.
    if (maxX > minX) follow->SetGround(minX, maxX);
    for (UnlockComponent* pad : allPads) {
      if (!open(pad)) continue;
      if (engine::Node* cost = pad->node()->Find(UnlockComponent::kCostPath); cost && inWorld(cost)) framedNodes.push_back(cost);
    }
    for (OpenUIComponent* mat : allMats)
      if (open(mat) && inWorld(mat->node())) framedOthers.push_back(mat->node());
  }
  follow->SetWorkNodes(framedNodes, framedOthers);
}

// Thins the bag label while the hero stands on a pad it could pay for, or near a mat, so the goal
// beneath can be seen. Gold is not considered here, unlike in the task machine's choice.
void HumanComponent::FadeLabelOverGoals() {
  engine::Node* label = bagCapacity.Get();
  if (!label) return;
  auto* group = label->GetComponent<engine::CanvasGroup>();
  if (!group) group = label->AddComponent<engine::CanvasGroup>();
  const bool covering = HumTaskFsmSystem::CanUnlock(GetWalkGroundComponent()) || MatAhead();
  const float target = covering ? kLabelThinAlpha : 1.0f;
  const float step = kLabelFadeRate * engine::Time::deltaTime();
  // The step is clamped at the target, so the fade never overshoots: from 0.95 with a step of 0.1
  // towards 1 it lands on exactly 1.
  const float a = group->alpha() < target ? std::min(target, group->alpha() + step) : std::max(target, group->alpha() - step);
  if (a != group->alpha()) group->SetAlpha(a);
}

void HumanComponent::RecycleNode() {
  Base::RecycleNode();
  // The line and the can's highlight are the scene's: a body going back to its pool takes them down.
  StopGuide();
  // A flash left running would go on recolouring the label of a body that is back in its pool.
  flash.Kill();
  if (bagCapacity) bagCapacity->SetActive(false);
}

void HumanComponent::ReuseNode() {
  Base::ReuseNode();
  // Cleared to -1 rather than 0, because 0 is a real wanted id, the hero without a tool. A reused
  // body can thus report a missing template afresh.
  missingBodyItemID = -1;
  if (bagCapacity) bagCapacity->SetActive(true);
}

}  // namespace K537_Game
