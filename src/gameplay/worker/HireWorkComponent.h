#pragma once
// A hired worker: a carrier that works its world on its own. It walks planned paths to random
// pieces of its world, collects every piece it touches until the bag is full, unloads at the
// world's trash can, and starts over; when the world's item house changes its tool it walks there
// and is replaced by a worker object carrying the new tool. The same component is the slowly
// turning preview model of the item panel (ShowUI). Its decisions are HireFsmSystem's.
//
// Bodies come from ItemPrefabConfig's pools, one per tool and worker number; the model (level,
// bag count) outlives every body it wears.
#include <string>
#include <vector>

#include "gameplay/character/BaseCharacterComponent.h"
#include "gameplay/worker/HireFsmSystem.h"
#include "gameplay/worker/HireWorkState.h"
#include "gameplay/worker/IHireInter.h"
#include "model/character/HireCharacterInfo.h"
#include "model/scene/IWorkerView.h"
#include "platform/tween.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace K537_Game {

class HireWorkComponent : public BaseCharacterComponent<HireCharacterInfo>, public IWorkerView, public IHireInter {
  TIDY_COMPONENT("HireWorkComponent")
  TIDY_TYPE_NAME("K537_Game.HireWorkComponent")
  using Base = BaseCharacterComponent<HireCharacterInfo>;

 public:
  static constexpr float kCornerSnapDistance = 0.1f;  // closer than this to a corner counts as on it
  static constexpr float kArriveMargin = 0.4f;        // added to the worker's depth for "at the can"
  static constexpr float kPreviewDistance = 3.0f;     // the preview stands this far ahead of its parent
  static constexpr float kPreviewTurnSeconds = 6.0f;  // one full turn of the preview

  HireWorkState state = HireWorkState::Collecting;         // the machine's, as of this frame
  engine::Weak<RubbishComponent> rubbishComponent;         // the piece being walked to
  engine::Animator* animator = nullptr;
  std::vector<glm::vec3> waypoints;  // a debugging view draws it when set; no behaviour writes it

  // The tool and worker number of this body, recorded by ItemPrefabConfig when it is handed out.
  int ItemID() const { return itemID; }
  int ID() const { return id; }
  void SetOrigin(int tool, int number) {
    itemID = tool;
    id = number;
  }
  engine::NavMeshAgent* Agent() const override { return agent; }
  HireFsmSystem* Fsm() const { return hireFsm; }

  // --- the model's view ---
  void LoadData(HireCharacterInfo* worker) override { Base::LoadData(worker); }
  // args[0], a 3-vector, is where the worker appears; it starts collecting there.
  void InitData(const std::vector<std::any>& args) override;
  // The item panel's preview: the worker stands ahead of the node it was placed under and turns.
  void ShowUI();

  // --- walking ---
  float Speed() const override;
  void StartMove(const glm::vec3& endPos) override;
  int RefreshMovePos(const std::vector<glm::vec3>& path, int waypointIndex) override;
  bool GetPath(std::vector<glm::vec3>& path) override;
  bool CheckArrivePos(const glm::vec3& endPos, float minDistance) const override;
  void SetAnimatorState(int stateId) override;

  // --- tasks ---
  RubbishComponent* GetRubbishComponent() override;
  void SetRubbishComponent(RubbishComponent* piece) override { rubbishComponent = engine::Weak<RubbishComponent>(piece); }
  TrashCanComponent* GetTrashCanComponent() override;
  engine::Node* GetItemHouseBirth() override;
  void RefreshItem() override;
  bool CheckItemID() override;
  int BagRubbishCount() const override;
  void ShowUIInfo() override;

  // --- the carrier ---
  bool isControl() const override { return false; }
  void RefreshCapacityInfo() override;
  // The level of the worker's own world, wherever the worker stands.
  LevelComponent* GetLevelComponent() override;
  void RecycleNode() override;
  void ReuseNode() override;

  // What the label's countdown shows (and its UI label, where the label has one).
  const std::string& TimeText() const { return timeText; }

  void Awake() override;
  void Update() override;

 private:
  void EnsureFsm();
  void RefreshItemTime(const HireCharacterInfo& worker);

  int itemID = 0;
  int id = 0;
  engine::NavMeshAgent* agent = nullptr;
  HireFsmSystem* hireFsm = nullptr;  // the base owns it
  engine::Weak<LevelComponent> level;
  engine::Tween spin;
  std::string timeText;
  std::int64_t shownSeconds = -1;  // the countdown's last shown second (-1: empty)
  int missingBodyItemID = -1;      // the tool whose missing body was already reported
};

}  // namespace K537_Game
