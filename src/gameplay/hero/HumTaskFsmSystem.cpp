#include "gameplay/hero/HumTaskFsmSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "core/IFormService.h"
#include "gameplay/character/Tags.h"
#include "gameplay/common/GuideGate.h"
#include "gameplay/hero/AdGetItem.h"
#include "gameplay/hero/HumanCollectingState.h"
#include "gameplay/hero/HumanTaskOutRubbishState.h"
#include "gameplay/hero/HumanUnlockState.h"
#include "gameplay/house/EmployHouseComponent.h"
#include "gameplay/house/ItemHouseComponent.h"
#include "gameplay/house/OpenUIComponent.h"
#include "gameplay/house/TrashCanHouseComponent.h"
#include "gameplay/level/WalkGroundComponent.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "platform/physics.h"

namespace K537_Game {

std::unique_ptr<HumTaskFsmSystem> HumTaskFsmSystem::CreateHumanTakeFsm(IHumanTaskInter* human) {
  auto fsm = std::make_unique<HumTaskFsmSystem>(human);
  fsm->Add(std::make_shared<HumanCollectingState>(fsm.get()));
  fsm->Add(std::make_shared<HumanTaskOutRubbishState>(fsm.get()));
  fsm->Add(std::make_shared<HumanUnlockState>(fsm.get()));
  fsm->Enable(HumanCollectState::Collecting);
  return fsm;
}

IUnlockInter* HumTaskFsmSystem::UnlockTarget(const WalkGroundComponent* patch) {
  if (!patch || patch->unlockType == UnlockType::None) return nullptr;
  WorldManager& worlds = WorldManager::Instance();
  const int w = patch->worldID;
  if (patch->unlockType == UnlockType::UnlockWorld) {
    // The next world is asked directly: asking for a world that does not exist would log a miss
    // every frame the hero stands on the last world's pad.
    auto next = worlds.Dict().find(w + 1);
    WorldInfo* world = next == worlds.Dict().end() ? nullptr : next->second.get();
    return world && !world->IsUnlock() ? world : nullptr;
  }
  auto found = worlds.Dict().find(w);
  WorldInfo* world = found == worlds.Dict().end() ? nullptr : found->second.get();
  if (!world) return nullptr;
  BaseHouse* house = nullptr;
  switch (patch->unlockType) {
    case UnlockType::UnlockHire: house = &world->GetEmployHouse(); break;
    case UnlockType::UnlockTrash: house = &world->GetTrashCanHouse(); break;
    case UnlockType::UnlockItem: house = &world->GetItemHouse(); break;
    default: break;
  }
  return house && !house->IsUnlock() ? house : nullptr;
}

bool HumTaskFsmSystem::CanUnlock(const WalkGroundComponent* patch) {
  if (!UnlockTarget(patch)) return false;
  // The tutorial walks the player to the employ house first; every other pad waits for its end.
  return patch->unlockType == UnlockType::UnlockHire || GuideGate::IsGuideOver();
}

bool HumTaskFsmSystem::CheckTransferState(HumanCollectState& id) {
  // A can's collider just ahead is within the touch's reach too: no probe for it.
  if (human->TouchesTrashCan()) {
    id = HumanCollectState::TaskOutRubbish;
  } else if (PlayerInfo::PlayerManager::Instance().GoldInterface().Gold() >= 1 &&
             CanUnlock(human->GetWalkGroundComponent())) {
    id = HumanCollectState::Unlock;
  } else {
    id = HumanCollectState::Collecting;
  }
  return id != Id();
}

void HumTaskFsmSystem::OnTriggerEnter(engine::Collider& other) {
  engine::Node* area = other.node();
  if (!area) return;
  if (other.CompareTag(TagName(Tags::OpenUI))) {
    OpenHouseForm(other);
  } else if (other.CompareTag(TagName(Tags::GameController))) {
    // A pickup the player cannot see (the item house still locked, a tool in use) offers nothing: an
    // advertisement out of empty ground would make no sense to anyone.
    if (AdGetItem* item = area->GetComponentInParent<AdGetItem>()) {
      if (item->IsOffered()) human->ChangeItem(item);
    } else {
      WarnLog("a tool pickup without AdGetItem: " + area->Path());
    }
  }

  if (Id() != HumanCollectState::Collecting || !other.CompareTag(TagName(Tags::Rubbish))) return;
  if (human->BagCapacityIsMax()) {
    human->ShowBagMaxEffect();
    return;
  }
  RubbishComponent* piece = area->GetComponentInParent<RubbishComponent>();
  if (piece && piece->RubbishState() == RubbishState::BeCollect) human->GetRubbish(piece);
}

void HumTaskFsmSystem::Update() {
  FsmSystem::Update();
  WatchOpenedMat();
}

void HumTaskFsmSystem::WatchOpenedMat() {
  if (!openedForm) return;
  const engine::Collider* mat = openedMat.Get();
  const engine::Collider* body = human->Body();
  bool onMat = mat && mat->enabled() && mat->node()->activeInHierarchy() && body;
  if (onMat) {
    // The hero's middle against the mat's footprint grown by the hero's own half size and a margin:
    // the trigger reports a touch a little before the boxes meet, and a hero standing on the mat's
    // edge must not count as off it, nor rock on and off it.
    const engine::WorldBox m = mat->worldBox(), b = body->worldBox();
    const glm::vec3 local = glm::inverse(m.rotation) * (b.centre - m.centre);
    const float reach = std::max(b.halfExtents.x, b.halfExtents.z) + kMatLeaveMargin;
    onMat = std::abs(local.x) <= m.halfExtents.x + reach && std::abs(local.z) <= m.halfExtents.z + reach;
  }
  IFormService* forms = IFormService::Current();
  if (!onMat || !forms) {
    if (forms && openedShown) forms->CloseForm(openedForm);
    openedForm = nullptr;
    openedMat = nullptr;
    openedHouse.reset();
    return;
  }
  if (forms->IsShowing(openedForm)) {
    openedShown = true;
    openedShowings = forms->ShadedShowings();
    return;
  }
  if (forms->BlocksTown()) return;
  // Not showing and nothing over the town. Never shown yet (the mat was touched while another panel
  // was up): it opens now. Shown and gone while another panel came up in its place (a hire's
  // confirmation): it comes back, so hiring the next worker needs no trip off the mat. Closed by the
  // player (its X, Escape) with nothing in its place: it stays closed until the hero steps on again.
  if (!openedShown || forms->ShadedShowings() != openedShowings) {
    forms->ShowForm(openedForm, {openedHouse});
    openedShown = true;
    openedShowings = forms->ShadedShowings();
  }
}

void HumTaskFsmSystem::OpenHouseForm(engine::Collider& mat) {
  engine::Node& area = *mat.node();
  auto* openUI = area.GetComponent<OpenUIComponent>();
  if (!openUI) return;
  const char* form = nullptr;
  std::any house;
  switch (openUI->openUIType) {
    case OpenUIType::TrashCan:
      if (auto* c = area.GetComponentInParent<TrashCanHouseComponent>(); c && c->Data()) form = "UITrashInfo", house = c->Data();
      break;
    case OpenUIType::Item:
      if (auto* c = area.GetComponentInParent<ItemHouseComponent>(); c && c->Data()) form = "UIItemInfo", house = c->Data();
      break;
    case OpenUIType::Employ:
      if (auto* c = area.GetComponentInParent<EmployHouseComponent>(); c && c->Data()) form = "UIHireWork", house = c->Data();
      break;
    default:
      return;
  }
  // A panel without its house would show nothing true; the area is mis-placed in the scene.
  if (!form) {
    WarnLog("an open-UI area outside a house that is bound to its model: " + area.Path());
    return;
  }
  IFormService* forms = IFormService::Current();
  if (!forms) {
    Log(std::string("no form manager: ") + form + " is not shown");
    return;
  }
  // The mat is watched from here on; its panel opens at once, or, while another panel is up (one at
  // a time), once that one closes with the hero still on the mat.
  openedForm = form;
  openedMat = engine::Weak<engine::Collider>(&mat);
  openedHouse = std::move(house);
  openedShown = false;
  // The trigger's word is taken for the touch; the watch then tells when the hero is off again.
  if (forms->BlocksTown()) return;
  forms->ShowForm(form, {openedHouse});
  openedShown = true;
  openedShowings = forms->ShadedShowings();
}

}  // namespace K537_Game
