/*
 * Compares the device clock with a saved last moment and corrects the saved end moments registered
 * with it. Observe works in a fixed order: it moves the ends if the clock went back, holds every
 * end to the allowed range, then saves now for the next comparison. The ends are held as plain
 * pointers and are not owned here. The daily check uses just the stamp it is given and the current
 * time.
 */
#include "model/time/RewardClock.h"

#include <algorithm>

#include "core/text/TextFormat.h"
#include "platform/clock.h"

namespace K537_Game {

using engine::Clock;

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

void RewardClock::Observe() {
  const std::int64_t now = Clock::NowTicks();
  const std::int64_t last = lastSeenData.Data();
  // A damaged last moment gives no usable distance, so no end is moved; the range check below
  // still runs.
  if (last < 0 || last > Clock::kMaxTicks) {
    ErrLog(TextFormat::Format("{0} = {1} is not a moment; using now", lastSeenData.SaveKey(), last));
  } else if (last > now) {
    // Only what was left at the last moment seen stays left; ends already reached by then are over.
    const std::int64_t back = last - now;
    WarnLog(TextFormat::Format("the clock went back {0} s; timed effects keep only the time they had left",
                               back / Clock::kTicksPerSecond));
    // With last 1000, now 400 and an end at 1300, back is 600 and the end becomes 700, so 300 stay
    // left. An end at 900 was over by 1000; 900 - 600 = 300 is raised to 400, which is over now.
    for (SaveLongData* end : ends)
      if (end->Data() > now) end->SetValue(std::max(now, end->Data() - back));
  }
  for (SaveLongData* end : ends) HoldToRange(*end, now);
  lastSeenData.SetValue(now);
}

bool RewardClock::IsDailyResetDue(SaveLongData& stamp) {
  const std::int64_t now = Clock::NowTicks();
  const std::int64_t today = Clock::DateTicks(now);
  const std::int64_t stampDay = Clock::DateTicks(stamp.Data());
  if (stamp.Data() < 0 || stamp.Data() > Clock::kMaxTicks) {
    // Damage, not a moment: refill as on a fresh save.
    ErrLog(TextFormat::Format("{0} = {1} is not a moment; refilling as on a fresh save", stamp.SaveKey(), stamp.Data()));
    return true;
  }
  // A stamp one day ahead passes this test and is kept, so it falls due two days from today.
  if (stampDay > today + kStampDaysAheadTolerated * Clock::kTicksPerDay) {
    ErrLog(TextFormat::Format("{0} = {1} lies {2} days ahead of today; taken as set today", stamp.SaveKey(),
                              stamp.Data(), (stampDay - today) / Clock::kTicksPerDay));
    stamp.SetValue(now);
    return false;
  }
  return today > stampDay;
}

}  // namespace K537_Game
