#pragma once
// The scene side of a house (T: EmployHouse, ItemHouse or TrashCanHouse): its building, shown once
// the house is unlocked, and its pad, shown while it is locked. When the house opens, an effect
// bursts where it stands and the navigation mesh is rebuilt around the new building.
#include "core/component/DataMonBehaviour.h"
#include "core/pool/NodePoolManager.h"
#include "gameplay/common/SceneNavMesh.h"
#include "gameplay/level/WalkGroundComponent.h"
#include "gameplay/unlock/UnlockComponent.h"
#include "model/house/BaseHouse.h"
#include "model/scene/IHouseView.h"

namespace K537_Game {

template <class T>
class BaseHouseComponent : public DataMonBehaviour<T*>, public IHouseView<T> {
  using Base = DataMonBehaviour<T*>;

 public:
  // --- designer fields ---
  engine::Node* building = nullptr;  // the built house
  engine::Node* UI = nullptr;        // the pad

  UnlockComponent* unlockComponent = nullptr;
  std::vector<WalkGroundComponent*> walkGroundComponents;  // every patch in the house's area

  void LoadData(T* house) override { Base::LoadData(house); }
  // Arguments are not used.
  void InitData(const std::vector<std::any>&) override {
    if (!unlockComponent) this->ErrLog("unlockComponent not find");
    else unlockComponent->Init(this->Data());
    ShowUnlockInfo();
  }

  void ShowUnlockInfo() {
    T* house = this->Data();
    if (!house) return;
    if (building) building->SetActive(house->IsUnlock());
    if (UI) UI->SetActive(!house->IsUnlock());
  }

  void Awake() override {
    Base::Awake();
    unlockComponent = this->node()->template GetComponentInChildren<UnlockComponent>(true);
    // No rubbish is ever spawned inside a house's area, open or not, whatever the designer set.
    walkGroundComponents = this->node()->template GetComponentsInChildren<WalkGroundComponent>(true);
    for (WalkGroundComponent* patch : walkGroundComponents) patch->CanCreateRubbish = false;
    this->RegEvent(EventEnum::RefreshHouseCostProgress, [this](int worldID, UnlockType type) {
      RefreshHouseCostProgress(worldID, type);
    });
    this->RegEvent(EventEnum::UnlockHouse, [this](BaseHouse* house) { OnUnlockHouse(house); });
  }

  void Fields(engine::FieldVisitor& v) override {
    Base::Fields(v);
    v.Field("building", building);
    v.Field("UI", UI);
  }

 private:
  void RefreshHouseCostProgress(int worldID, UnlockType type) {
    T* house = this->Data();
    if (house && worldID == house->WorldID() && type == house->UnlockType()) ShowUnlockInfo();
  }

  void OnUnlockHouse(BaseHouse* house) {
    if (!house || house != static_cast<BaseHouse*>(this->Data())) return;
    if (NodePoolManager* pools = NodePoolManager::Instance())
      if (engine::Node* burst = pools->GetNode(PoolType::AppleEffect, this->node()))
        burst->SetPosition(this->node()->position());
    ShowUnlockInfo();
    SceneNavMesh::RefreshNavMeshSurface();
  }
};

}  // namespace K537_Game
