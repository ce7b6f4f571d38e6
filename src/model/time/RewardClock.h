#pragma once
// The local clock as the rewards may believe it. A player can set the device clock to anything, so
// time earns only past the latest moment the game has ever seen:
//   - Timed effects (buffs, tool rentals) are end moments. When the clock is found behind the last
//     moment it was seen at, every running end moves back by the same amount: what was left at that
//     last moment is what stays left, so putting the clock back and forward again gains no time, and
//     a boost bought while the clock ran ten years ahead still lasts only what was bought.
//   - Daily counts refill only on a calendar day later than the one of their last refill, and never
//     while the clock reads earlier than the latest moment seen: a clock moved back and forward again,
//     by any number of days, finds every day it reaches already counted.
//   - A clock that was wrong (far ahead) and is put right is believed again only after the game has
//     run for kAcceptBehindSeconds of real time behind the latest moment, summed over sessions; a
//     start that merely reads an earlier date never resets anything.
// What it knows is saved beside the values it protects, so tricks played while the game is closed
// are caught at the next start.
//
//   RewardClock::Instance().TrackEnd(&endTimeInfo);   // in the owner's constructor (UntrackEnd in its destructor)
//   RewardClock::Instance().Observe();                // at boot and every few seconds of play
//   if (RewardClock::Instance().IsDailyResetDue(stamp)) { refill; stamp.SetValue(NowTicks()); }
#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "core/save/SaveDoubleData.h"
#include "core/save/SaveLongData.h"
#include "model/TimeTicks.h"

namespace K537_Game {

class RewardClock : public Singleton<RewardClock> {
  TIDY_TYPE_NAME("K537_Game.RewardClock")

 public:
  // A timed effect never keeps more time left than this, whatever its saved end says.
  static constexpr std::int64_t kMaxLeftSeconds = TimeTicks::kMaxLeftSeconds;
  // Real time the game must run behind the latest moment seen before the clock is taken as right.
  static constexpr double kAcceptBehindSeconds = 24.0 * 3600;

  // The owner keeps `end` alive until it calls UntrackEnd.
  void TrackEnd(SaveLongData* end);
  void UntrackEnd(SaveLongData* end);

  // Compares the clock with the moments seen: moves the tracked ends back when it went back, holds
  // every end to at most kMaxLeftSeconds from now, counts the real time run behind the latest moment
  // and saves now as the last moment seen.
  void Observe();

  // True while the clock reads earlier than the latest moment seen (and has not yet been accepted).
  bool IsBehind() const;

  // The app comes back from the background: its time away is no time the game ran, so the return is
  // judged as a start is (then Observe, as the boot does).
  void ReturnFromBackground() {
    behindSinceRealtime = -1;
    Observe();
  }

  // True when today is a calendar day later than the stamp's and the clock is not behind. A stamp
  // ahead of now (a clock put right and accepted, or damage) is first set to now, with a log line.
  bool IsDailyResetDue(SaveLongData& stamp);

  std::int64_t LastSeenTicks() const { return lastSeenData.Data(); }
  std::int64_t LatestSeenTicks() const { return latestSeenData.Data(); }
  double BehindSeconds() const { return behindSecondsData.Data(); }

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
  void CountTimeBehind(std::int64_t now);

  SaveLongData lastSeenData{"RewardClock_lastSeenTicks", 0};
  SaveLongData latestSeenData{"RewardClock_latestSeenTicks", 0};
  SaveDoubleData behindSecondsData{"RewardClock_behindSeconds", 0};
  std::vector<SaveLongData*> ends;
  // The real time of this session's previous Observe that found the clock behind; < 0: none yet.
  double behindSinceRealtime = -1;
};

}  // namespace K537_Game
