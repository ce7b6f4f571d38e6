#pragma once
// The running buffs' countdowns on the play screen: one badge per buff (double gold, speed, double
// bag) that shows while the buff runs, with the time left as "4m59s". Polled every frame against the
// local clock, like the buffs themselves: a buff ends by its time passing, with no event to hear.
//
// A badge whose buff ended hides in that frame and keeps its last text. The minutes count every
// whole minute left, so an hour and two minutes reads "62m5s", never "2m5s".
#include <cstdint>
#include <string>

#include "core/component/BaseMonBehaviour.h"
#include "model/buff/BuffType.h"
#include "platform/scene.h"
#include "platform/ui.h"

class TimeProgress : public BaseMonBehaviour {
  TIDY_COMPONENT("TimeProgress")
  TIDY_TYPE_NAME("TimeProgress")

 public:
  engine::Node* Boost = nullptr;
  engine::Text* lb_BoostTime = nullptr;
  engine::Node* Speed = nullptr;
  engine::Text* lb_SpeedTime = nullptr;
  engine::Node* Capacity = nullptr;
  engine::Text* lb_Capacity = nullptr;

  // "{0}m{1}s" of a remaining span in ticks: whole minutes (hours included) and the seconds left over.
  static std::string RemainingText(std::int64_t ticks);

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Refresh(Buff::BuffType type, engine::Node* badge, engine::Text* label, std::int64_t now);
};
