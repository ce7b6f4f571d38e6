#include "model/time/RewardClock.h"

#include <algorithm>

#include "core/text/TextFormat.h"
#include "platform/clock.h"
#include "platform/loop.h"

namespace K537_Game {

using engine::Clock;

namespace {
bool IsMoment(std::int64_t ticks) { return ticks >= 0 && ticks <= Clock::kMaxTicks; }
}  // namespace

void RewardClock::TrackEnd(SaveLongData* end) {
  if (end && std::find(ends.begin(), ends.end(), end) == ends.end()) ends.push_back(end);
}

void RewardClock::UntrackEnd(SaveLongData* end) { std::erase(ends, end); }

void RewardClock::HoldToRange(SaveLongData& end, std::int64_t now) {
  const std::int64_t latest = std::min(Clock::kMaxTicks, now + kMaxLeftSeconds * Clock::kTicksPerSecond);
  const std::int64_t saved = end.Data();
  if (saved >= 0 && saved <= latest) return;
  const std::int64_t used = saved < 0 ? 0 : latest;
  ErrLog(TextFormat::Format("{0} = {1} is out of range (0 to {2}); using {3}", end.SaveKey(), saved, latest, used));
  end.SetValue(used);
}

bool RewardClock::IsBehind() const { return Clock::NowTicks() < latestSeenData.Data(); }

void RewardClock::CountTimeBehind(std::int64_t now) {
  std::int64_t latest = latestSeenData.Data();
  if (latest == 0 || !IsMoment(latest)) {
    // A save from before the latest moment was kept, or damage: the last moment seen is the best known.
    if (latest != 0) ErrLog(TextFormat::Format("{0} = {1} is not a moment; using the last moment seen", latestSeenData.SaveKey(), latest));
    latest = std::max<std::int64_t>(0, lastSeenData.Data());
  }
  if (now >= latest) {
    latestSeenData.SetValue(now);
    if (behindSecondsData.Data() != 0) behindSecondsData.SetValue(0);
    behindSinceRealtime = -1;
    return;
  }
  latestSeenData.SetValue(latest);
  // Only real time the game itself ran counts, never the dates two starts happen to read.
  const double realtime = engine::Time::realtimeSinceStartup();
  double behind = behindSecondsData.Data();
  if (!(behind >= 0 && behind < kAcceptBehindSeconds * 2)) behind = 0;  // damage
  if (behindSinceRealtime >= 0 && realtime > behindSinceRealtime) behind += realtime - behindSinceRealtime;
  behindSinceRealtime = realtime;
  if (behind < kAcceptBehindSeconds) {
    behindSecondsData.SetValue(behind);
    return;
  }
  WarnLog(TextFormat::Format("the clock has run {0} h behind the latest moment seen; taking it as right from now on",
                             static_cast<std::int64_t>(behind / 3600)));
  latestSeenData.SetValue(now);
  behindSecondsData.SetValue(0);
  behindSinceRealtime = -1;
}

void RewardClock::Observe() {
  const std::int64_t now = Clock::NowTicks();
  const std::int64_t last = lastSeenData.Data();
  if (!IsMoment(last)) {
    ErrLog(TextFormat::Format("{0} = {1} is not a moment; using now", lastSeenData.SaveKey(), last));
  } else if (last > now) {
    // Only what was left at the last moment seen stays left; ends already reached by then are over.
    const std::int64_t back = last - now;
    WarnLog(TextFormat::Format("the clock went back {0} s; timed effects keep only the time they had left",
                               back / Clock::kTicksPerSecond));
    for (SaveLongData* end : ends)
      if (end->Data() > now) end->SetValue(std::max(now, end->Data() - back));
  }
  for (SaveLongData* end : ends) HoldToRange(*end, now);
  CountTimeBehind(now);
  lastSeenData.SetValue(now);
}

bool RewardClock::IsDailyResetDue(SaveLongData& stamp) {
  const std::int64_t now = Clock::NowTicks();
  if (!IsMoment(stamp.Data())) {
    // Damage, not a moment: refill as on a fresh save.
    ErrLog(TextFormat::Format("{0} = {1} is not a moment; refilling as on a fresh save", stamp.SaveKey(), stamp.Data()));
    return true;
  }
  // Every day up to the latest moment seen has been counted already.
  CountTimeBehind(now);
  if (IsBehind()) return false;
  if (stamp.Data() > now) {
    ErrLog(TextFormat::Format("{0} = {1} lies ahead of now; taken as set now", stamp.SaveKey(), stamp.Data()));
    stamp.SetValue(now);
    return false;
  }
  return Clock::DateTicks(now) > Clock::DateTicks(stamp.Data());
}

}  // namespace K537_Game
