/*
 * Keeps one world's ground stocked with rubbish and shows its pad while the world is locked. Awake
 * gathers the patches once; InitData and the unlock events filter them into walkGroundList, the
 * patches that may spawn now. Update fills rubbishComponentList up to rubbishCount from that list,
 * and CollectRubbish takes a piece out, which makes room for a later Update to lay another.
 * Without a WorldInfo, Update does nothing.
 */
#include "gameplay/level/LevelComponent.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "gameplay/common/GuideGate.h"
#include "gameplay/common/SceneNavMesh.h"
#include "gameplay/level/WalkGroundComponent.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/rubbish/RubbishConfig.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "gameplay/unlock/UnlockComponent.h"
#include "model/house/BaseHouse.h"
#include "model/world/WorldInfo.h"
#include "model/world/WorldManager.h"
#include "platform/random.h"
#include "platform/resources.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(LevelComponent)

void LevelComponent::Fields(engine::FieldVisitor& v) {
  DataMonBehaviour::Fields(v);
  v.Field("WorldID", WorldID);
  v.Field("TrashCanBirth", trashCanBirth);
  v.Field("UI", UI);
  v.Field("baseNode", baseNode);
  v.Field("rubbishCount", rubbishCount);
}

void LevelComponent::Awake() {
  DataMonBehaviour::Awake();
  walkGroundComponents = node()->GetComponentsInChildren<WalkGroundComponent>(true);
  // Each patch gets a copy of WorldID, so Fields must have read it before Awake runs.
  for (WalkGroundComponent* patch : walkGroundComponents) patch->worldID = WorldID;
  if (UI) unlockComponent = UI->GetComponentInChildren<UnlockComponent>(true);
  RegEvent(EventEnum::RefreshWorldCostProgress, [this](int worldID, UnlockType type) {
    if (type == UnlockType::UnlockWorld && worldID == WorldID) ShowUnlockInfo();
  });
  RegEvent(EventEnum::UnlockWorld, [this](WorldInfo* world) { OnUnlockWorld(world); });
  // A house of another world triggers this too; the filter is worked out afresh, so an extra run
  // changes nothing.
  RegEvent(EventEnum::UnlockHouse, [this](BaseHouse*) { RefreshRubbishWalkList(); });
}

void LevelComponent::InitData(const std::vector<std::any>&) {
  WorldInfo* world = Data();
  if (!world) return;
  // Goes before the filter below, which drops patches that are inactive in the hierarchy, such as
  // those beneath a base still switched off.
  if (baseNode) baseNode->SetActive(world->IsUnlock());
  RefreshRubbishWalkList();
  ShowUnlockInfo();
}

void LevelComponent::ShowUnlockInfo() {
  WorldInfo* world = Data();
  if (!unlockComponent || !world) return;
  unlockComponent->Init(world);
  unlockComponent->node()->SetActive(!world->IsUnlock());
}

// Without a WorldInfo the three house cases count as locked, and so does a type outside the
// switch. For UnlockWorld the next ID decides: in world 2 the patch waits for world 3.
bool LevelComponent::IsPatchUnlocked(const WalkGroundComponent& patch) const {
  WorldInfo* world = Data();
  switch (patch.unlockType) {
    case UnlockType::None:
      return true;
    case UnlockType::UnlockWorld: {
      // Ground in front of the next world's pad; the last world has no next one to wait for.
      WorldInfo* next = WorldManager::Instance().GetWorldInfoByID(WorldID + 1);
      return !next || next->IsUnlock();
    }
    case UnlockType::UnlockHire:
      return world && world->GetEmployHouse().IsUnlock();
    case UnlockType::UnlockTrash:
      return world && world->GetTrashCanHouse().IsUnlock();
    case UnlockType::UnlockItem:
      return world && world->GetItemHouse().IsUnlock();
  }
  return false;
}

void LevelComponent::RefreshRubbishWalkList() {
  walkGroundList.clear();
  for (WalkGroundComponent* patch : walkGroundComponents)
    if (patch->node()->activeInHierarchy() && patch->CanCreateRubbish && IsPatchUnlocked(*patch))
      walkGroundList.push_back(patch);
  // Pieces lie as children of their patch. Spawning is even, but collecting is not (the hero clears
  // the ground around him), so any patch may come to hold all of them.
  for (WalkGroundComponent* patch : walkGroundList)
    patch->node()->ReserveChildren(patch->node()->childCount() + static_cast<std::size_t>(std::max(rubbishCount, 0)));
}

void LevelComponent::Update() {
  WorldInfo* world = Data();
  if (!world) return;
  // Set every frame, since no event registered here reports the end of the guide.
  if (UI) UI->SetActive(!world->IsUnlock() && GuideGate::IsGuideOver());
  if (!world->IsUnlock()) {
    if (RubbishConfig* rubbish = ConfigManager::GetConfig<RubbishConfig>())
      rubbish->PrepareAhead(static_cast<std::size_t>(std::max(rubbishCount, 0)));
    return;
  }
  // With rubbishCount 20 and 17 pieces listed, three are laid in this one frame. The clamp to 0
  // keeps a negative count from turning into a huge unsigned one.
  while (rubbishComponentList.size() < static_cast<std::size_t>(std::max(rubbishCount, 0)) && !walkGroundList.empty()) {
    const std::size_t before = rubbishComponentList.size();
    LoadRubbish(walkGroundList);
    // No piece to be had (no pool, a broken template): trying again this frame would never end.
    if (rubbishComponentList.size() == before) break;
  }
}

void LevelComponent::LoadRubbish(const std::vector<WalkGroundComponent*>& list) {
  if (list.empty()) return;
  WalkGroundComponent* patch = list[engine::Random::Range(0, static_cast<int>(list.size()))];
  // A failed piece is not listed, and the unchanged size is what ends the loop in Update.
  if (RubbishComponent* piece = patch->CreateRubbish()) rubbishComponentList.push_back(piece);
}

TrashCanComponent* LevelComponent::GetTrashCan() const {
  const engine::Scene* scene = node()->scene();
  const std::uint64_t structure = scene ? scene->structureVersion() : 0;
  TrashCanComponent* can = trashCan_.Get();
  // The kept can is used only while the scene's structure is unchanged and the can is still
  // active. Finding none is not remembered, so the next call searches again.
  if (can && structure == trashCanStructure_ && !can->IsDestroyPending() && can->node()->activeInHierarchy())
    return can;
  // A search of the whole world, its pieces included: only when something came or went.
  can = node()->GetComponentInChildren<TrashCanComponent>();
  trashCan_ = engine::Weak<TrashCanComponent>(can);
  trashCanStructure_ = structure;
  return can;
}

// The piece stays listed, so two callers may be given the same one; nullptr when none lies.
RubbishComponent* LevelComponent::GetRandomRubbish() const {
  if (rubbishComponentList.empty()) return nullptr;
  return rubbishComponentList[engine::Random::Range(0, static_cast<int>(rubbishComponentList.size()))];
}

// Only the list entry goes; the piece itself is left alone. A piece not listed, or collected
// twice, is ignored.
void LevelComponent::CollectRubbish(RubbishComponent* rubbish) {
  auto it = std::find(rubbishComponentList.begin(), rubbishComponentList.end(), rubbish);
  if (it != rubbishComponentList.end()) rubbishComponentList.erase(it);
}

void LevelComponent::OnUnlockWorld(WorldInfo* world) {
  // Runs for any world, because patches here may wait for the next one to open. For this world
  // InitData filters again once the base is active, and the mesh is rebuilt last to take in that
  // ground.
  RefreshRubbishWalkList();
  if (!world || world != Data()) return;
  InitData({});
  SceneNavMesh::RefreshNavMeshSurface();
}

}  // namespace K537_Game
