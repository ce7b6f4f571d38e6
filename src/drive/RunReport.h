#pragma once
// What a run achieved, read from the game as it plays: the game second each milestone was first
// reached, and every 10 game seconds a row of the economy. Finish() writes
//   DIR/milestones.json  {"first_pickup": 3.1, ...}  (a milestone not reached is absent)
//   DIR/timeline.csv     t,gold,diamonds,income_per_s,production_rate,hero_level,workers,pieces_in_bags
//   DIR/report.html      one self-contained page: a chart of gold, income and production with the
//                        milestones marked, and the milestones' table
// It only reads; nothing here changes the game.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace drive {

struct TimelineRow {
  double t = 0;
  double gold = 0;
  int diamonds = 0;
  double incomePerSecond = 0;
  double productionRate = 0;
  int heroLevel = 0;
  int workers = 0;
  int piecesInBags = 0;
};

// The game as the report sees it at one moment.
struct GameReading {
  bool valid = false;
  double gold = 0;
  int diamonds = 0;
  double productionRate = 0;
  int heroLevel = 0;
  int heroBag = 0;
  int workerBags = 0;
  bool heroTool = false;
  int workersHired = 0;
  int workersTotal = 0;
  int housesUnlocked = 0;
  int housesTotal = 0;
  bool employHouse = false, itemHouse = false, trashCanHouse = false;
  bool toolRented = false;
  bool canUpgraded = false;
  bool world2 = false, world3 = false;
  int tasksCollected = 0;
};

class RunReport {
 public:
  static constexpr double kRowEvery = 10.0;
  static constexpr double kIncomeWindow = 60.0;
  // In the order the page lists them.
  static const std::vector<std::string>& MilestoneNames();

  // Reads the running game's model (nothing valid before the boot has made it).
  static GameReading Read();

  // Once per frame with the game time.
  void Step(double now);
  // Same, with a reading made elsewhere (tests feed their own).
  void Observe(double now, const GameReading& reading);

  const std::map<std::string, double>& milestones() const { return milestones_; }
  const std::vector<TimelineRow>& timeline() const { return timeline_; }
  double IncomePerSecond() const;

  std::string MilestonesJson() const;
  std::string TimelineCsv() const;
  std::string Html() const;
  // Writes the three files into `dir` (made when missing); false with an error line on failure.
  bool Finish(const std::string& dir) const;

 private:
  void Reach(const std::string& name, double now);
  std::map<std::string, double> milestones_;
  std::vector<TimelineRow> timeline_;
  std::deque<std::pair<double, double>> earned_;  // (time, gold gained) within the income window
  double earnedInWindow_ = 0;
  std::optional<double> lastGold_;
  double nextRow_ = 0;
  GameReading last_;
};

}  // namespace drive
