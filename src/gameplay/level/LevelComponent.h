#pragma once
// One world (area) of the town, bound to its WorldInfo. Shows the world's content once it is open and
// its unlock pad while it is locked, and keeps RUBBISHCOUNT pieces lying on its eligible ground patches
// while it is open; which patches are eligible is recomputed whenever a world or a house opens.
#include <cstdint>
#include <vector>

#include "core/component/DataMonBehaviour.h"
#include "model/scene/ILevelView.h"

namespace K537_Game {

class BaseHouse;
class RubbishComponent;
class TrashCanComponent;
class UnlockComponent;
class WalkGroundComponent;

class LevelComponent : public DataMonBehaviour<WorldInfo*>, public ILevelView {
  TIDY_COMPONENT("LevelComponent")
  TIDY_TYPE_NAME("K537_Game.LevelComponent")

 public:
  static constexpr int RUBBISHCOUNT = 100;  // pieces an open world keeps on its ground

  // --- designer fields ---
  int WorldID = 0;
  engine::Node* trashCanBirth = nullptr;  // where the world's trash can stands
  engine::Node* UI = nullptr;             // root of the unlock pad display; may be absent
  engine::Node* baseNode = nullptr;       // the world's content, active only while it is open
  int rubbishCount = RUBBISHCOUNT;        // pieces it keeps on its ground while open

  std::vector<RubbishComponent*> rubbishComponentList;        // lying on the ground, in spawn order
  UnlockComponent* unlockComponent = nullptr;                  // found under UI
  std::vector<WalkGroundComponent*> walkGroundComponents;      // every patch below, inactive ones too
  std::vector<WalkGroundComponent*> walkGroundList;            // the eligible ones

  int LevelWorldID() const override { return WorldID; }
  engine::Node* TrashCanBirth() const override { return trashCanBirth; }

  void LoadData(WorldInfo* world) override { DataMonBehaviour::LoadData(world); }
  // Arguments are ignored: shows or hides the content, recomputes the patches, refreshes the pad.
  void InitData(const std::vector<std::any>& args) override;

  // A piece drawn uniformly from the ground; nullptr when none lies there.
  RubbishComponent* GetRandomRubbish() const;
  // A carrier took the piece: it no longer counts towards the ground's stock.
  void CollectRubbish(RubbishComponent* rubbish);

  // The world's trash can: the first active one below this world, as GetComponentInChildren finds it,
  // kept between calls (carriers ask every frame) while the scene's structure stays the same and the
  // kept can stays active.
  TrashCanComponent* GetTrashCan() const;

  void RefreshRubbishWalkList();
  void LoadRubbish(const std::vector<WalkGroundComponent*>& list);
  void ShowUnlockInfo();

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool IsPatchUnlocked(const WalkGroundComponent& patch) const;
  mutable engine::Weak<TrashCanComponent> trashCan_;
  mutable std::uint64_t trashCanStructure_ = 0;
  void OnUnlockWorld(WorldInfo* world);
};

}  // namespace K537_Game
