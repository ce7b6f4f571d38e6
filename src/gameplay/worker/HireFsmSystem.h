#pragma once
// A hired worker's task machine: collect until the bag is full, walk to the world's trash can,
// unload, start over; walk to the item house whenever the world's tool changes; or stand still and
// turn as a preview model. The rules are checked once per frame, the tool change before all others.
// It also hears the worker's trigger contacts: while collecting, every piece touched goes into the
// bag, not only the one walked to.
#include <memory>

#include "core/fsm/FsmSystem.h"
#include "gameplay/character/ITaskFsmInter.h"
#include "gameplay/worker/HireWorkState.h"
#include "gameplay/worker/IHireInter.h"

namespace K537_Game {

class HireFsmSystem : public FsmSystem<HireWorkState>, public ITaskFsmInter {
  TIDY_TYPE_NAME("K537_Game.HireFsmSystem")

 public:
  explicit HireFsmSystem(IHireInter* hire) : hire(hire) {}

  // Collecting, GoTrashCan, TaskOutRubbish, GoGetItem and ShowUI, starting in Collecting.
  static std::unique_ptr<HireFsmSystem> CreateHireFsm(IHireInter* hire);

  IHireInter* Hire() const { return hire; }

  void Update() override { FsmSystem::Update(); }
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  bool CheckTransferState(HireWorkState& id) override;

 private:
  IHireInter* hire;
};

}  // namespace K537_Game
