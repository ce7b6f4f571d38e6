#pragma once
// What a run achieved, read from the game as it plays: the game second each milestone was first
// reached, and every 10 game seconds a row of the economy, with the gold earned and spent so far by
// source (the wallet's own count, GoldLedger). Finish() writes
//   DIR/milestones.json  {"first_pickup": 3.1, ...}  (a milestone not reached is absent)
//   DIR/timeline.csv     t,gold,diamonds,income_per_s,production_rate,hero_level,workers,pieces_in_bags,
//                        sales_per_s,tasks,earned_<source>...,spent_<source>...
//   DIR/report.html      one self-contained page (ReportPage.h)
// It only reads; nothing here changes the game.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/player/GoldLedger.h"

namespace drive {

struct TimelineRow {
  double t = 0;
  double gold = 0;
  int diamonds = 0;
  double incomePerSecond = 0;  // gold earned (spending aside) over the income window, per second
  double productionRate = 0;
  int heroLevel = 0;
  int workers = 0;
  int piecesInBags = 0;
  double salesPerSecond = 0;  // the same for the sales at the cans alone
  int tasks = 0;              // tasks collected
  std::vector<double> earned;  // since the start, one per GainSources()
  std::vector<double> spent;   // since the start, one per SpendSources()

  double TotalEarned() const;
  double TotalSpent() const;
};

// A run as its files hold it: what the page and the comparison of runs are drawn from.
struct ReportData {
  std::map<std::string, double> milestones;
  std::vector<TimelineRow> timeline;
};

// The gold earned and spent in one stage of a run, per source.
struct StageTotals {
  std::string name;  // "0-5 min"
  double from = 0, to = 0;
  std::vector<double> earned, spent;
  double TotalEarned() const;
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
  PlayerInfo::GoldLedger ledger;
};

class RunReport {
 public:
  static constexpr double kRowEvery = 10.0;
  // Long enough that a flying reward every minute or so reads as a level, not a comb.
  static constexpr double kIncomeWindow = 300.0;
  // In the order the page lists them.
  static const std::vector<std::string>& MilestoneNames();
  // The stages the page's table of shares splits a run into: 0-5, 5-30, 30-90 and 90+ minutes.
  static std::vector<StageTotals> Stages(const std::vector<TimelineRow>& timeline);

  // Reads the running game's model (nothing valid before the boot has made it).
  static GameReading Read();

  // Once per frame with the game time.
  void Step(double now);
  // Same, with a reading made elsewhere (tests feed their own). `lastRow` writes a row whatever the
  // time, so that the timeline ends where the run did.
  void Observe(double now, const GameReading& reading, bool lastRow = false);
  // The closing row, read from the game (Finish() does not read, so call this first).
  void End(double now) { Observe(now, Read(), true); }

  const std::map<std::string, double>& milestones() const { return data_.milestones; }
  const std::vector<TimelineRow>& timeline() const { return data_.timeline; }
  const ReportData& data() const { return data_; }

  std::string MilestonesJson() const;
  std::string TimelineCsv() const;
  std::string Html() const;
  // Writes the three files into `dir` (made when missing); false with an error line on failure.
  bool Finish(const std::string& dir) const;

  // Reads a report folder back (the comparison of runs); false with `error` set when it cannot.
  static bool Load(const std::string& dir, ReportData& out, std::string& error);

 private:
  void Reach(const std::string& name, double now);
  TimelineRow MakeRow(double now, const GameReading& r) const;
  ReportData data_;
  std::optional<double> firstSeen_;
  double nextRow_ = 0;
  GameReading last_;
};

}  // namespace drive
