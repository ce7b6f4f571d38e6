/*
 * Drives three buff badges from the end times held by BuffManager. Each frame Update reads the
 * clock once and passes that time to Refresh for each buff, which switches the badge and writes
 * the time left through RemainingText. No countdown is stored here, so a changed end time shows in
 * the next frame.
 */
#include "ui/hud/TimeProgress.h"

#include "core/text/TextFormat.h"
#include "core/text/TimeSpanText.h"
#include "model/buff/BuffManager.h"
#include "platform/clock.h"
#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(TimeProgress)

using Buff::BuffType;

void TimeProgress::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("Boost", Boost);
  v.Field("lb_BoostTime", lb_BoostTime);
  v.Field("Speed", Speed);
  v.Field("lb_SpeedTime", lb_SpeedTime);
  v.Field("Capacity", Capacity);
  v.Field("lb_Capacity", lb_Capacity);
}

void TimeProgress::Awake() {
  BaseMonBehaviour::Awake();
  // A badge without its node never shows; one without its label shows without a time.
  if (!Boost || !Speed || !Capacity || !lb_BoostTime || !lb_SpeedTime || !lb_Capacity)
    WarnLog("a buff badge or its time label is not set; that buff's time is not shown");
}

// Days are folded into the minutes as well: 1 day, 1 hour, 2 minutes and 5 seconds gives 1440 + 60
// + 2, so "1502m5s".
std::string TimeProgress::RemainingText(std::int64_t ticks) {
  const TimeSpanText::Parts p = TimeSpanText::Split(ticks);
  // Only the minutes field would turn an hour and two minutes into two minutes.
  const std::int64_t minutes = p.days * 24 * 60 + std::int64_t{p.hours} * 60 + p.minutes;
  return TextFormat::Format("{0}m{1}s", minutes, p.seconds);
}

void TimeProgress::Update() {
  const std::int64_t now = engine::Clock::NowTicks();
  Refresh(BuffType::Boost, Boost, lb_BoostTime, now);
  Refresh(BuffType::Speed, Speed, lb_SpeedTime, now);
  Refresh(BuffType::Capacity, Capacity, lb_Capacity, now);
}

void TimeProgress::Refresh(BuffType type, engine::Node* badge, engine::Text* label, std::int64_t now) {
  if (!badge) return;
  const Buff::BuffInfo* info = Buff::BuffManager::Instance().GetBuffInfoByType(type);
  // A buff with no info gets end time 0, which a positive clock reading has already passed, so its
  // badge hides.
  const std::int64_t end = info ? info->BuffEndTime() : 0;
  // The comparison is strict: at the exact end tick the buff counts as over, and the span given to
  // RemainingText is above zero.
  const bool running = now < end;
  if (badge->activeSelf() != running) badge->SetActive(running);
  if (running && label) label->SetText(RemainingText(end - now));
}
