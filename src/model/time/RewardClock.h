#pragma once
// The local clock as the rewards may believe it. A player can set the device clock to anything, so
// time earns only where it can be told apart from a trick:
//   - Timed effects (buffs, tool rentals) are end moments. When the clock is found behind the last
//     moment it was seen at, every running end moves back by the same amount: what was left at that
//     last moment is what stays left, so putting the clock back and forward again gains no time, and
//     a boost bought while the clock ran ten years ahead still lasts only what was bought.
//   - Daily counts refill only on a calendar day later than the one of their last refill. A last
//     refill saved two or more days ahead of today (a clock once far ahead, now put right) is taken as
//     today's, so the counts refill again from tomorrow instead of years from now.
// The last moment seen is saved beside the values it protects, so tricks played while the game is
// closed are caught at the next start.
//
//   RewardClock::Instance().TrackEnd(&endTimeInfo);   // in the owner's constructor (UntrackEnd in its destructor)
//   RewardClock::Instance().Observe();                // at boot and every few seconds of play
//   if (RewardClock::Instance().IsDailyResetDue(stamp)) { refill; stamp.SetValue(NowTicks()); }
#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "core/save/SaveLongData.h"

namespace K537_Game {

class RewardClock : public Singleton<RewardClock> {
  TIDY_TYPE_NAME("K537_Game.RewardClock")

 public:
  // A timed effect never keeps more time left than this, whatever its saved end says.
  static constexpr std::int64_t kMaxLeftSeconds = 365LL * 24 * 3600;
  // A daily stamp this many calendar days ahead of today counts as set today.
  static constexpr int kStampDaysAheadTolerated = 1;

  // The owner keeps `end` alive until it calls UntrackEnd.
  void TrackEnd(SaveLongData* end);
  void UntrackEnd(SaveLongData* end);

  // Compares the clock with the last moment seen: moves the tracked ends back when it went back, holds
  // every end to at most kMaxLeftSeconds from now, and saves now as the last moment seen.
  void Observe();

  // True when today is a calendar day later than the stamp's. A stamp far ahead (see above) is first
  // set to now, with a log line.
  bool IsDailyResetDue(SaveLongData& stamp);

  std::int64_t LastSeenTicks() const { return lastSeenData.Data(); }

  // Tracks an end for as long as it lives: a member placed after the end value it names.
  class TrackedEnd {
   public:
    explicit TrackedEnd(SaveLongData* end) : end_(end) { Instance().TrackEnd(end); }
    ~TrackedEnd() {
      if (HasInstance()) Instance().UntrackEnd(end_);
    }
    TrackedEnd(const TrackedEnd&) = delete;
    TrackedEnd& operator=(const TrackedEnd&) = delete;

   private:
    SaveLongData* end_;
  };

 private:
  friend class Singleton<RewardClock>;
  RewardClock() = default;

  void HoldToRange(SaveLongData& end, std::int64_t now);

  SaveLongData lastSeenData{"RewardClock_lastSeenTicks", 0};
  std::vector<SaveLongData*> ends;
};

}  // namespace K537_Game
