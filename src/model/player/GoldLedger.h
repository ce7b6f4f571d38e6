#pragma once
// The gold the wallet took in and paid out since the game started, per reason. It holds the same
// whole gold that reached the balance, so the balance moved by exactly TotalEarned() - TotalSpent().
// Kept for the run only (not saved): the run report reads it to show where the gold came from.
#include <array>
#include <cstddef>

#include "model/player/GoldChangeType.h"

namespace PlayerInfo {

class GoldLedger {
 public:
  static constexpr std::size_t kReasons = std::size_t(K537_Game::GoldChangeType::CanUpgrade) + 1;

  // A whole amount that reached the balance: positive earned, negative spent.
  void Record(K537_Game::GoldChangeType why, double whole) {
    const std::size_t i = Index(why);
    if (whole > 0) earned_[i] += whole;
    else if (whole < 0) spent_[i] -= whole;
  }
  double Earned(K537_Game::GoldChangeType why) const { return earned_[Index(why)]; }
  double Spent(K537_Game::GoldChangeType why) const { return spent_[Index(why)]; }
  double TotalEarned() const { return Sum(earned_); }
  double TotalSpent() const { return Sum(spent_); }

 private:
  // A reason outside the list (a cast from a damaged number) is counted as no reason.
  static std::size_t Index(K537_Game::GoldChangeType why) {
    const auto i = std::size_t(why);
    return i < kReasons ? i : 0;
  }
  static double Sum(const std::array<double, kReasons>& a) {
    double s = 0;
    for (double v : a) s += v;
    return s;
  }
  std::array<double, kReasons> earned_{};
  std::array<double, kReasons> spent_{};
};

}  // namespace PlayerInfo
