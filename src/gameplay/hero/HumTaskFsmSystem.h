#pragma once
// The hero's task machine. Its state is chosen anew every frame from what lies just ahead of the
// hero and under it, so the player never presses a button: facing the trash can unloads, standing on
// a pad with gold pays, anything else collects. It also hears the hero's trigger contacts: rubbish
// (while collecting), house panel areas and tool pickups.
#include <any>
#include <memory>

#include "platform/physics.h"
#include "platform/scene.h"

#include "core/fsm/FsmSystem.h"
#include "gameplay/character/ITaskFsmInter.h"
#include "gameplay/hero/HumanCollectState.h"
#include "gameplay/hero/IHumanTaskInter.h"

namespace K537_Game {

class IUnlockInter;

class HumTaskFsmSystem : public FsmSystem<HumanCollectState>, public ITaskFsmInter {
  TIDY_TYPE_NAME("K537_Game.HumTaskFsmSystem")

 public:
  explicit HumTaskFsmSystem(IHumanTaskInter* human) : human(human) {}

  // Collecting, TaskOutRubbish and Unlock, starting in Collecting.
  static std::unique_ptr<HumTaskFsmSystem> CreateHumanTakeFsm(IHumanTaskInter* human);

  IHumanTaskInter* Human() const { return human; }

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // What the pad under the hero pays for, if it is still locked; nullptr otherwise. The tutorial is
  // not asked here.
  static IUnlockInter* UnlockTarget(const WalkGroundComponent* patch);
  // Whether the pad under the hero takes gold now: a locked target, and for every pad but the
  // employ house's, the tutorial over.
  static bool CanUnlock(const WalkGroundComponent* patch);

 protected:
  bool CheckTransferState(HumanCollectState& id) override;

 private:
  void OpenHouseForm(engine::Collider& area);
  // The house panel of the mat the hero stands on: opened when nothing else is up, closed once the
  // hero is off the mat, opened again when a panel that took its place closes.
  void WatchOpenedMat();

  IHumanTaskInter* human;
  engine::Weak<engine::Collider> openedMat;
  const char* openedForm = nullptr;
  std::any openedHouse;
  // The panel has shown since the hero stepped on; the form manager's count of shaded showings,
  // last read while it showed.
  bool openedShown = false;
  unsigned long openedShowings = 0;
  // How far beyond touching the hero's box must be from the mat's to be off it.
  static constexpr float kMatLeaveMargin = 0.15f;
};

}  // namespace K537_Game
