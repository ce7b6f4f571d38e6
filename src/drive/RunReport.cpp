/*
 * Turns a stream of game readings into a run report and reads finished reports back. Read samples
 * the game's managers into one GameReading; Observe turns readings into milestones and timeline
 * rows held in data_. Rows carry gold per source as running totals, so rates and stage figures
 * come from subtracting one row from another, and rows must be added in time order. Finish writes
 * data_ out as JSON, CSV and HTML, and Load rebuilds a ReportData from the first two, which ties
 * the column names on both sides together.
 */
#include "drive/RunReport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "drive/GoldSources.h"
#include "drive/ReportPage.h"
#include "goals/tasks/TaskManager.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "platform/log.h"

namespace drive {

namespace {
double Sum(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return s;
}
}  // namespace

double TimelineRow::TotalEarned() const { return Sum(earned); }
double TimelineRow::TotalSpent() const { return Sum(spent); }
double StageTotals::TotalEarned() const { return Sum(earned); }

// MilestonesJson writes just the names listed here, so a new Reach call in Observe also needs its
// name in this list to get into the saved report.
const std::vector<std::string>& RunReport::MilestoneNames() {
  static const std::vector<std::string> names = {
      "first_pickup", "first_sale", "employ_house", "first_hire",  "item_house", "first_tool", "hero_tool",
      "trash_can_house", "can_upgrade", "world_2", "world_3", "all_houses", "all_workers", "first_task"};
  return names;
}

// Gives a reading with valid unset while the managers, the hero or the worlds are not there yet;
// Observe drops such a reading, so stepping may begin before the game has loaded.
GameReading RunReport::Read() {
  GameReading r;
  if (!K537_Game::WorldManager::HasInstance() || !PlayerInfo::PlayerManager::HasInstance()) return r;
  auto* worlds = &K537_Game::WorldManager::Instance();
  auto* player = &PlayerInfo::PlayerManager::Instance();
  if (!worlds->ClientCharacter() || worlds->Dict().empty()) return r;
  r.valid = true;
  r.gold = player->Gold();
  r.diamonds = player->Diamond();
  r.productionRate = worlds->ProduceSpeedSec();
  const K537_Game::HeroInfo* hero = worlds->ClientCharacter();
  r.heroLevel = hero->Level();
  r.heroBag = hero->BagRubbishCount();
  r.heroTool = hero->UsingItemID() > 0;
  if (const PlayerInfo::WorldGoldManager* wallet = player->GoldManager()) r.ledger = wallet->Ledger();
  if (Task::TaskManager::HasInstance()) r.tasksCollected = Task::TaskManager::Instance().CollectedCount();
  for (const auto& [id, world] : worlds->Dict()) {
    if (id == 2 && world->IsUnlock()) r.world2 = true;
    if (id == 3 && world->IsUnlock()) r.world3 = true;
    auto& employ = world->GetEmployHouse();
    auto& item = world->GetItemHouse();
    const auto& can = world->GetTrashCanHouse();
    // Three houses are counted per world whether or not the world is unlocked, so two worlds give
    // a total of 6 and all_houses needs all 6.
    r.housesTotal += 3;
    r.housesUnlocked += int(employ.IsUnlock()) + int(item.IsUnlock()) + int(can.IsUnlock());
    r.employHouse |= employ.IsUnlock();
    r.itemHouse |= item.IsUnlock();
    r.trashCanHouse |= can.IsUnlock();
    r.toolRented |= item.UsingItemID() > 0;
    r.canUpgraded |= can.Level() > 1;
    for (const auto& worker : employ.HireCharacterInfos()) {
      // Locked workers count towards the total that all_workers is measured against, but only
      // hired ones add their bags.
      ++r.workersTotal;
      if (!worker->IsUnlock()) continue;
      ++r.workersHired;
      r.workerBags += worker->BagRubbishCount();
    }
  }
  return r;
}

// try_emplace leaves an existing entry alone, so a milestone keeps the first time it was seen
// although Observe calls this again on each later reading.
void RunReport::Reach(const std::string& name, double now) { data_.milestones.try_emplace(name, now); }

void RunReport::Step(double now) { Observe(now, Read()); }

TimelineRow RunReport::MakeRow(double now, const GameReading& r) const {
  TimelineRow row{std::round(now * 1000.0) / 1000.0, r.gold, r.diamonds, 0, r.productionRate, r.heroLevel,
                  r.workersHired, r.heroBag + r.workerBags, 0, r.tasksCollected, {}, {}};
  row.earned.assign(GainSources().size(), 0.0);
  row.spent.assign(SpendSources().size(), 0.0);
  // Folds the ledger's reasons into report sources. Several reasons may map to one source, hence
  // the += into slots zeroed above.
  for (std::size_t i = 0; i < PlayerInfo::GoldLedger::kReasons; ++i) {
    const auto why = K537_Game::GoldChangeType(i);
    row.earned[SourceOf(GainSources(), why)] += r.ledger.Earned(why);
    row.spent[SourceOf(SpendSources(), why)] += r.ledger.Spent(why);
  }
  // Earnings over the window: from the latest row at least a window old, or from the start.
  double baseT = firstSeen_.value_or(now), baseEarned = 0, baseSales = 0;
  // Searches from the newest row back. With a window of 60 s, now at 100 and rows at 30, 40 and
  // 50, the row at 40 is the base and the span is 60 s.
  for (auto it = data_.timeline.rbegin(); it != data_.timeline.rend(); ++it)
    if (it->t <= now - kIncomeWindow + 1e-6) {
      baseT = it->t;
      baseEarned = it->TotalEarned();
      // Slot 0 is taken as the sales, so the sales source has to stay first in GainSources.
      baseSales = it->earned[0];
      break;
    }
  const double span = now - baseT;
  // On the first reading the base time is now itself; the span is 0 and both rates stay 0 instead
  // of dividing by zero.
  if (span > 1e-6) {
    row.incomePerSecond = std::max(0.0, row.TotalEarned() - baseEarned) / span;
    row.salesPerSecond = std::max(0.0, row.earned[0] - baseSales) / span;
  }
  return row;
}

// Takes one reading at time now, in seconds. Milestones are checked on each valid reading, while
// rows are added only when one is due or when lastRow asks for a closing one.
void RunReport::Observe(double now, const GameReading& r, bool lastRow) {
  if (!r.valid) return;
  if (!firstSeen_) firstSeen_ = now;
  if (r.ledger.Earned(K537_Game::GoldChangeType::SellGoldCan) > 0) Reach("first_sale", now);
  if (r.heroBag > 0 || (last_.valid && r.heroBag < last_.heroBag)) Reach("first_pickup", now);
  if (r.employHouse) Reach("employ_house", now);
  if (r.workersHired > 0) Reach("first_hire", now);
  if (r.itemHouse) Reach("item_house", now);
  if (r.toolRented) Reach("first_tool", now);
  if (r.heroTool) Reach("hero_tool", now);
  if (r.tasksCollected > 0) Reach("first_task", now);
  if (r.trashCanHouse) Reach("trash_can_house", now);
  if (r.canUpgraded) Reach("can_upgrade", now);
  if (r.world2) Reach("world_2", now);
  if (r.world3) Reach("world_3", now);
  if (r.housesTotal > 0 && r.housesUnlocked == r.housesTotal) Reach("all_houses", now);
  if (r.workersTotal > 0 && r.workersHired == r.workersTotal) Reach("all_workers", now);
  // Stored after the checks, because the pickup test above compares with the previous reading.
  last_ = r;
  std::vector<TimelineRow>& rows = data_.timeline;
  if (now + 1e-9 >= nextRow_) {
    rows.push_back(MakeRow(now, r));
    // The next row is due at the next multiple of the interval, not one interval from now, so late
    // steps don't make the rows drift. With 10 s, a row at 23.4 sets the next to 30.
    nextRow_ = (std::floor(now / kRowEvery + 1e-9) + 1) * kRowEvery;
  } else if (lastRow && !rows.empty()) {
    // The closing row stands for the moment the run ended; a regular row a moment before it gives way.
    if (now - rows.back().t < kRowEvery / 2) rows.pop_back();
    rows.push_back(MakeRow(now, r));
  }
}

// Splits the run into fixed spans and gives what was earned and spent inside each. A run ending at
// 2000 s yields 0-300, 300-1800 and 1800-2000; the fourth stage is left out.
std::vector<StageTotals> RunReport::Stages(const std::vector<TimelineRow>& timeline) {
  std::vector<StageTotals> stages;
  if (timeline.empty()) return stages;
  const double end = timeline.back().t;
  // The cumulative row at a moment: the last one written by then (none: nothing yet).
  auto at = [&](double t) -> const TimelineRow* {
    // Later matches overwrite earlier ones, so rows must be in ascending time. The result is null
    // when the first row comes after t.
    const TimelineRow* found = nullptr;
    for (const TimelineRow& row : timeline)
      if (row.t <= t + 1e-6) found = &row;
    return found;
  };
  // The nameless last entry ends the loop and also gives the open-ended stage an upper bound,
  // which min then cuts to the run's end.
  const std::pair<const char*, double> bounds[] = {{"0-5 min", 0}, {"5-30 min", 300}, {"30-90 min", 1800},
                                                   {"90+ min", 5400}, {nullptr, 1e300}};
  for (std::size_t i = 0; bounds[i].first; ++i) {
    if (bounds[i].second >= end) break;
    StageTotals s;
    s.name = bounds[i].first;
    s.from = bounds[i].second;
    s.to = std::min(end, bounds[i + 1].second);
    const TimelineRow* a = at(s.from);
    const TimelineRow* b = at(s.to);
    s.earned.assign(GainSources().size(), 0.0);
    s.spent.assign(SpendSources().size(), 0.0);
    // Subtracts the running totals: 400 at the start and 1000 at the end make 600 for the stage.
    // With no row at the start, the start counts as zero. The size checks allow rows with fewer
    // sources.
    for (std::size_t k = 0; b && k < s.earned.size() && k < b->earned.size(); ++k)
      s.earned[k] = b->earned[k] - (a && k < a->earned.size() ? a->earned[k] : 0);
    for (std::size_t k = 0; b && k < s.spent.size() && k < b->spent.size(); ++k)
      s.spent[k] = b->spent[k] - (a && k < a->spent.size() ? a->spent[k] : 0);
    stages.push_back(std::move(s));
  }
  return stages;
}

// Milestones not reached are left out rather than written as zero. Times are rounded to
// hundredths, so 12.346 becomes 12.35.
std::string RunReport::MilestonesJson() const {
  nlohmann::json j = nlohmann::json::object();
  for (const std::string& name : MilestoneNames())
    if (auto it = data_.milestones.find(name); it != data_.milestones.end())
      j[name] = std::round(it->second * 100.0) / 100.0;
  return j.dump(2);
}

namespace {
// The order must match the arguments of the row format in TimelineCsv. Load finds columns by these
// names and insists that t comes first.
const char* kFixedColumns = "t,gold,diamonds,income_per_s,production_rate,hero_level,workers,pieces_in_bags,sales_per_s,tasks";
}  // namespace

std::string RunReport::TimelineCsv() const {
  std::string out = kFixedColumns;
  // Nothing is quoted, and SplitCsv cuts at every comma, so a source key must not contain one.
  for (const GoldSource& s : GainSources()) out += ",earned_" + s.key;
  for (const GoldSource& s : SpendSources()) out += ",spent_" + s.key;
  out += "\n";
  for (const TimelineRow& row : data_.timeline) {
    out += fmt::format("{:g},{:.0f},{},{:.3f},{:.3f},{},{},{},{:.3f},{}", row.t, row.gold, row.diamonds,
                       row.incomePerSecond, row.productionRate, row.heroLevel, row.workers, row.piecesInBags,
                       row.salesPerSecond, row.tasks);
    // The values follow the order of GainSources and then SpendSources, as the header does, and
    // are rounded to whole gold.
    for (double v : row.earned) out += fmt::format(",{:.0f}", v);
    for (double v : row.spent) out += fmt::format(",{:.0f}", v);
    out += "\n";
  }
  return out;
}

std::string RunReport::Html() const { return ReportHtml(data_); }

// Stops at the first failure, logs it and returns false; files written before that stay in the
// folder.
bool RunReport::Finish(const std::string& dir) const {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The error code is tested rather than the return value, which is also false when the folder
  // already exists.
  if (ec) {
    engine::log::Error("RunReport: cannot make the report folder '" + dir + "': " + ec.message());
    return false;
  }
  const std::pair<const char*, std::string> files[] = {
      {"milestones.json", MilestonesJson() + "\n"}, {"timeline.csv", TimelineCsv()}, {"report.html", Html()}};
  for (const auto& [name, text] : files) {
    const std::string path = (std::filesystem::path(dir) / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Also catches a file that could not be opened, since its stream has already failed.
    if (!out.good()) {
      engine::log::Error("RunReport: cannot write '" + path + "'");
      return false;
    }
  }
  return true;
}

namespace {
// Empty cells between commas are kept, so positions still match the header: "a,,b" gives three
// cells.
std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  return cells;
}

// A number of the report's own writing; anything else reads as none.
std::optional<double> Number(const std::string& text) {
  try {
    std::size_t used = 0;
    const double v = std::stod(text, &used);
    // stod stops at the first character it cannot use, so comparing the used length turns away
    // text such as "12x"; the finite test turns away "inf".
    if (used == text.size() && std::isfinite(v)) return v;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}
}  // namespace

// Clears out first and fills it as it goes, so after a false return it may hold part of a report
// and only error is meaningful.
bool RunReport::Load(const std::string& dir, ReportData& out, std::string& error) {
  out = {};
  const std::filesystem::path folder(dir);
  std::ifstream milestones(folder / "milestones.json");
  // The last argument turns exceptions off; bad JSON comes back as a discarded value and is
  // reported below.
  const nlohmann::json j = nlohmann::json::parse(milestones, nullptr, false);
  if (!milestones.is_open() || j.is_discarded() || !j.is_object()) {
    error = "'" + (folder / "milestones.json").string() + "' is missing or not a JSON object";
    return false;
  }
  for (const auto& [name, value] : j.items())
    if (value.is_number()) out.milestones[name] = value.get<double>();
  std::ifstream csv(folder / "timeline.csv");
  std::string line;
  if (!csv.is_open() || !std::getline(csv, line)) {
    error = "'" + (folder / "timeline.csv").string() + "' is missing or empty";
    return false;
  }
  const std::vector<std::string> header = SplitCsv(line);
  // Gives -1 for a column the file lacks, which value() below reads as 0, so only t and gold are
  // required.
  auto column = [&](const std::string& name) -> int {
    const auto it = std::find(header.begin(), header.end(), name);
    return it == header.end() ? -1 : int(it - header.begin());
  };
  if (column("t") != 0 || column("gold") < 0) {
    error = "'" + (folder / "timeline.csv").string() + "' has no t and gold columns";
    return false;
  }
  std::vector<int> earnedAt, spentAt;
  for (const GoldSource& s : GainSources()) earnedAt.push_back(column("earned_" + s.key));
  for (const GoldSource& s : SpendSources()) spentAt.push_back(column("spent_" + s.key));
  int lineNumber = 1;
  while (std::getline(csv, line)) {
    ++lineNumber;
    if (line.empty()) continue;
    const std::vector<std::string> cells = SplitCsv(line);
    auto value = [&](int at) -> double {
      if (at < 0 || at >= int(cells.size())) return 0;
      return Number(cells[at]).value_or(0);
    };
    const std::optional<double> t = cells.empty() ? std::nullopt : Number(cells[0]);
    // Other unreadable cells become 0, but a row without a time has no place on the timeline, so
    // it fails the whole load.
    if (!t) {
      error = "'" + (folder / "timeline.csv").string() + "' line " + std::to_string(lineNumber) + " has no time";
      return false;
    }
    TimelineRow row;
    row.t = *t;
    row.gold = value(column("gold"));
    row.diamonds = int(value(column("diamonds")));
    row.incomePerSecond = value(column("income_per_s"));
    row.productionRate = value(column("production_rate"));
    row.heroLevel = int(value(column("hero_level")));
    row.workers = int(value(column("workers")));
    row.piecesInBags = int(value(column("pieces_in_bags")));
    row.salesPerSecond = value(column("sales_per_s"));
    row.tasks = int(value(column("tasks")));
    // Adds one entry per known source even if its column is absent, so indexes keep matching
    // GainSources and SpendSources.
    for (int at : earnedAt) row.earned.push_back(value(at));
    for (int at : spentAt) row.spent.push_back(value(at));
    out.timeline.push_back(std::move(row));
  }
  return true;
}

}  // namespace drive
