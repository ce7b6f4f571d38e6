#pragma once
// The hero: the carrier the player steers. It walks where the stick points (HumanMovement and its
// Stand/Walk machine), collects, unloads and pays through its task machine, shows its level and its
// tool's countdown on the floating label, and swaps its body for the template of the tool in use
// when a tool is taken or runs out. Its guide machine draws the line on the ground to where the bag
// or the tutorial wants it to go.
#include <memory>
#include <string>

#include "core/pool/IConfigPool.h"
#include "gameplay/character/BaseCharacterComponent.h"
#include "gameplay/guide/HumanGuideFsmSystem.h"
#include "gameplay/guide/IHumanGuideInter.h"
#include "gameplay/hero/HumFsmSystem.h"
#include "gameplay/hero/HumanCollectState.h"
#include "gameplay/hero/HumanMovement.h"
#include "gameplay/hero/IHumanMoveInter.h"
#include "gameplay/hero/IHumanTaskInter.h"
#include "gameplay/hero/StateId.h"
#include "gameplay/hero/WorkerPrefabConfigInfo.h"
#include "model/character/HeroInfo.h"
#include "model/scene/IHeroView.h"
#include "platform/tween.h"
#include "presentation/camera/FollowComponent.h"

namespace engine {
class LineRenderer;
}

namespace K537_Game {

class HumTaskFsmSystem;
class OpenUIComponent;
class UnlockComponent;

class HumanComponent : public BaseCharacterComponent<HeroInfo>,
                       public IConfigPool<WorkerPrefabConfigInfo>,
                       public IHeroView,
                       public IHumanMoveInter,
                       public IHumanTaskInter,
                       public IHumanGuideInter {
  TIDY_COMPONENT("HumanComponent")
  TIDY_TYPE_NAME("K537_Game.HumanComponent")
  using Base = BaseCharacterComponent<HeroInfo>;

 public:
  static constexpr int kCartItemID = 3;        // the cart is wide: its fan looks only a little aside
  static constexpr int kCartDeviationAngle = 10;
  static constexpr float kFlashSeconds = 0.1f;
  static constexpr const char* kUpgradeForm = "UIUpgrade";
  // The label's opacity over a pad's price or a mat ahead, how fast it changes (per second), and how
  // far ahead (along +z), behind and aside a mat counts as covered.
  static constexpr float kLabelThinAlpha = 0.3f;
  static constexpr float kLabelFadeRate = 4.0f;
  static constexpr float kMatReachAhead = 4.5f, kMatReachBack = 0.5f, kMatReachSide = 2.0f;

  StateId stateId = StateId::Stand;
  HumanCollectState humanCollectState = HumanCollectState::Collecting;
  std::unique_ptr<HumFsmSystem> humFsmSystem;
  std::unique_ptr<HumanGuideFsmSystem> hunGuideFsmSystem;
  float speed = 0.0f;  // the move speed as taken at the end of the previous frame

  // --- pool hooks of the hero's template row ---
  const WorkerPrefabConfigInfo* ConfigInfo() const override { return configInfo; }
  void Init(const WorkerPrefabConfigInfo& config) override;
  void RecycleNode() override;
  void ReuseNode() override;

  // --- the model's view ---
  void LoadData(HeroInfo* hero) override { Base::LoadData(hero); }
  // args[0], a 3-vector, is where the hero stands.
  void InitData(const std::vector<std::any>& args) override;

  // --- movement ---
  float Speed() const override;
  glm::vec2 PlayerInput() const override { return movement.PlayerInput; }
  glm::vec2 MoveDirection() const { return movement.MoveDirection; }
  bool IsCanWalk() override;
  void RefreshMoveRotation() override { movement.RefreshMoveRotation(); }
  void RefreshMovePos() override;
  void SetAnimatorState(int id) override { movement.SetAnimatorState(id); }
  int Move_Deviation_Angle() const { return movement.Move_Deviation_Angle; }
  engine::NavMeshAgent* Agent() const override { return movement.agent; }
  engine::Animator* Animator() const { return movement.animator; }
  engine::LineRenderer* Line() const override { return line.Get(); }

  // --- tasks ---
  // Within kTouchMargin of the can's collider, beside the hero's own half width.
  bool TouchesTrashCan() override;
  static constexpr float kTouchMargin = 0.25f;
  void ShowBagMaxEffect() override;
  WalkGroundComponent* GetWalkGroundComponent() const override { return Base::GetWalkGroundComponent(); }
  const engine::Collider* Body() const override { return box; }
  void ChangeItem(AdGetItem* item) override;
  HumTaskFsmSystem* TaskFsm() const { return taskFsm; }

  // --- the carrier ---
  bool isControl() const override { return true; }
  void RefreshCapacityInfo() override;

  // What the label's parts show (and their UI labels, where the label has them).
  const std::string& LevelText() const { return levelText; }
  const std::string& ExpText() const { return expText; }
  float ExpFill() const { return expFill; }
  const std::string& TimeText() const { return timeText; }
  glm::vec4 CapacityColor() const { return capacityColor; }

  void Awake() override;
  void Update() override;

 private:
  void FollowWithCamera();
  void StopGuide();
  void RefreshItemTime();
  // The label over the hero's head thins out while it would cover what the hero is heading for: the
  // price of the pad it stands on, a house's mat just ahead.
  void FadeLabelOverGoals();
  bool MatAhead();
  // The camera keeps the prices and mats of the hero's world clear of the HUD's side buttons.
  void FrameWorld();
  static constexpr int kFrameRefreshFrames = 30;
  static constexpr float kWorldHalfWidth = 15.0f;  // a world's ground, either side of its middle
  engine::Weak<FollowComponent> followed;
  const LevelComponent* framedLevel = nullptr;
  int frameRefresh = 0;
  std::vector<engine::Node*> framedNodes, framedOthers;
  // Every level, pad and mat of the scene, inactive ones too: the refresh only looks which are open,
  // and the scene is searched (which takes the heap) only when nodes came or went.
  std::uint64_t framedStructure = 0;
  std::vector<LevelComponent*> allLevels;
  std::vector<UnlockComponent*> allPads;
  std::vector<OpenUIComponent*> allMats;
  void SetCapacityColor(const glm::vec4& color);
  // Asks the model for the body of its tool in use; false when there is no template for it, and the
  // current body stays (a hero with no body could not be steered again).
  bool ReplaceBody(HeroInfo* hero);

  HumanMovement movement;
  HumTaskFsmSystem* taskFsm = nullptr;  // the base owns it
  const WorkerPrefabConfigInfo* configInfo = nullptr;
  engine::Weak<engine::LineRenderer> line;  // the scene's, not the hero's: it may go first
  engine::Sequence flash;
  glm::vec4 capacityColor{1.0f};
  std::string levelText, expText, timeText;
  float expFill = 0.0f;
  int missingBodyItemID = -1;  // the tool whose missing template was already reported
  std::vector<engine::Weak<engine::Node>> mats;  // the houses' mats, found once
  bool matsFound = false;
};

}  // namespace K537_Game
