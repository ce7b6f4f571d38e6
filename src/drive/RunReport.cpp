/*
 * Samples the game each step and turns the samples into milestones, a timeline and a drawn chart.
 * Read takes a snapshot from the managers, and Observe compares it with the previous one to find
 * income, note milestones and add a timeline row when one is due. Finish then renders that stored
 * state as JSON, CSV and an HTML page. Observe works from the snapshot alone, so it can be fed
 * readings without a game, but times must not run backwards, since the income window and the row
 * schedule rely on their order.
 */
#include "drive/RunReport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

#include "goals/tasks/TaskManager.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "platform/log.h"

namespace drive {

// The JSON, the chart and the table look up only these names, so a milestone passed to Reach must
// be listed here to show up. The order settles ties on the chart and the order of the "not
// reached" rows.
const std::vector<std::string>& RunReport::MilestoneNames() {
  static const std::vector<std::string> names = {
      "first_pickup", "first_sale", "employ_house", "first_hire",  "item_house", "first_tool", "hero_tool",
      "trash_can_house", "can_upgrade", "world_2", "world_3", "all_houses", "all_workers", "first_task"};
  return names;
}

// The reading stays invalid until both managers, the hero and at least one world exist. Observe
// drops such a reading; if its zero gold were taken as real, the next proper reading would look
// like a large gain.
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
  if (Task::TaskManager::HasInstance()) r.tasksCollected = Task::TaskManager::Instance().CollectedCount();
  for (const auto& [id, world] : worlds->Dict()) {
    if (id == 2 && world->IsUnlock()) r.world2 = true;
    if (id == 3 && world->IsUnlock()) r.world3 = true;
    auto& employ = world->GetEmployHouse();
    auto& item = world->GetItemHouse();
    const auto& can = world->GetTrashCanHouse();
    // Each world adds its three houses here, so three worlds make a total of 9, and "all_houses"
    // needs all 9 unlocked.
    r.housesTotal += 3;
    r.housesUnlocked += int(employ.IsUnlock()) + int(item.IsUnlock()) + int(can.IsUnlock());
    // The flags are or-ed across worlds: one world with the house unlocked is enough.
    r.employHouse |= employ.IsUnlock();
    r.itemHouse |= item.IsUnlock();
    r.trashCanHouse |= can.IsUnlock();
    r.toolRented |= item.UsingItemID() > 0;
    r.canUpgraded |= can.Level() > 1;
    for (const auto& worker : employ.HireCharacterInfos()) {
      // Locked workers count towards the total that "all_workers" is measured against, but their
      // bags are not added.
      ++r.workersTotal;
      if (!worker->IsUnlock()) continue;
      ++r.workersHired;
      r.workerBags += worker->BagRubbishCount();
    }
  }
  return r;
}

// The conditions in Observe stay true for many frames; try_emplace keeps the time of the first and
// ignores the rest.
void RunReport::Reach(const std::string& name, double now) { milestones_.try_emplace(name, now); }

void RunReport::Step(double now) { Observe(now, Read()); }

void RunReport::Observe(double now, const GameReading& r) {
  if (!r.valid) return;
  // The first valid reading only sets the baseline, so starting gold is not income. Any later rise
  // counts, whatever brought it; spending lowers the baseline without touching income. Going 100,
  // 150, 30, 50 earns 50 + 20 = 70. A gain and a payment between two readings show up only as
  // their net.
  if (lastGold_ && r.gold > *lastGold_) {
    const double gained = r.gold - *lastGold_;
    earned_.emplace_back(now, gained);
    earnedInWindow_ += gained;
    Reach("first_sale", now);
  }
  lastGold_ = r.gold;
  // Gains are stored in time order, so expired ones are all at the front, and the running sum
  // avoids adding up the window again each frame.
  while (!earned_.empty() && earned_.front().first <= now - kIncomeWindow) {
    earnedInWindow_ -= earned_.front().second;
    earned_.pop_front();
  }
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
  // The test on the total keeps 0 of 0 from counting as everything unlocked.
  if (r.housesTotal > 0 && r.housesUnlocked == r.housesTotal) Reach("all_houses", now);
  if (r.workersTotal > 0 && r.workersHired == r.workersTotal) Reach("all_workers", now);
  last_ = r;
  // The small tolerance admits a frame whose summed time falls a hair short of the due time.
  if (now + 1e-9 >= nextRow_) {
    timeline_.push_back({std::round(now * 1000.0) / 1000.0, r.gold, r.diamonds, IncomePerSecond(), r.productionRate,
                         r.heroLevel, r.workersHired, r.heroBag + r.workerBags});
    // The next row is due at the next whole multiple of the spacing, not at now plus the spacing,
    // so late frames do not make the schedule drift. With a spacing of 5, a row taken at 12.3 sets
    // 15. A long frame adds one row, not one for each multiple it passed.
    nextRow_ = (std::floor(now / kRowEvery + 1e-9) + 1) * kRowEvery;
  }
}

// The divisor is the full window even before that much time has passed, so early figures are low:
// with 60 seconds, 120 gold earned in the first 10 reads as 2 per second. Repeated subtraction can
// leave a tiny negative sum, which is raised to 0.
double RunReport::IncomePerSecond() const { return std::max(0.0, earnedInWindow_) / kIncomeWindow; }

// Milestones not reached are left out. The json object sorts its keys by name, so the file is not
// in order of time.
std::string RunReport::MilestonesJson() const {
  nlohmann::json j = nlohmann::json::object();
  for (const std::string& name : MilestoneNames())
    if (auto it = milestones_.find(name); it != milestones_.end()) j[name] = std::round(it->second * 100.0) / 100.0;
  return j.dump(2);
}

std::string RunReport::TimelineCsv() const {
  std::string out = "t,gold,diamonds,income_per_s,production_rate,hero_level,workers,pieces_in_bags\n";
  // Time is printed with six significant digits: 1234.567 appears as 1234.57.
  for (const TimelineRow& row : timeline_)
    out += fmt::format("{:g},{:.0f},{},{:.3f},{:.3f},{},{},{}\n", row.t, row.gold, row.diamonds, row.incomePerSecond,
                       row.productionRate, row.heroLevel, row.workers, row.piecesInBags);
  return out;
}

namespace {

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Clock(double seconds) {
  // Rounding comes before the split, so 119.6 gives "2:00" and never "1:60". Minutes run on past
  // 59: an hour is "60:00".
  const int s = int(std::lround(seconds));
  return fmt::format("{}:{:02}", s / 60, s % 60);
}

// A round step for an axis that shows about `ticks` marks up to `top`.
double NiceStep(double top, int ticks) {
  if (top <= 0) return 1;
  // The raw step is rounded up to 1, 2, 5 or 10 times a power of ten. For a top of 1234 and 5
  // ticks it is 246.8, the power is 100, 200 is too small, and the result is 500.
  const double raw = top / ticks;
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * p) return m * p;
  return 10 * p;
}

// 1234 -> "1.23K", 45600 -> "45.6K", 3.5e7 -> "35M": axis labels a person reads at a glance.
std::string Amount(double v) {
  static const char* kUnits[] = {"", "K", "M", "B", "T"};
  int unit = 0;
  double shown = v;
  // The unit stops at "T", so larger values just get longer: 5e15 is "5000T".
  while (std::abs(shown) >= 1000 && unit < 4) {
    shown /= 1000;
    ++unit;
  }
  // Two decimals guarantee a point, which stops the trimming of zeros: "35.00" becomes "35." and
  // then "35", never "3".
  std::string text = fmt::format("{:.2f}", shown);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text + kUnits[unit];
}

// Whole minutes (or half minutes) between time marks, at most ten of them.
double TimeStep(double tMax) {
  // The smallest step that needs ten intervals or fewer wins: 750 seconds is 12.5 steps of 60 but
  // 6.25 of 120, so 120. Beyond the table the step is whole hours.
  for (double step : {10.0, 30.0, 60.0, 120.0, 300.0, 600.0, 900.0, 1200.0, 1800.0, 3600.0, 7200.0})
    if (tMax / step <= 10) return step;
  return std::ceil(tMax / 10 / 3600) * 3600;
}

// SVG y grows downwards, hence the subtraction from the bottom edge. In the 820 by 340 plot at
// (70, 30), a row at half of tMax with a quarter of vMax lands at x = 480, y = 285. Both maxima
// must be above zero.
std::string Polyline(const std::vector<TimelineRow>& rows, double (*value)(const TimelineRow&), double x0, double y0,
                     double w, double h, double tMax, double vMax, const char* colour) {
  std::string points;
  for (const TimelineRow& r : rows)
    points += fmt::format("{:.1f},{:.1f} ", x0 + w * r.t / tMax, y0 + h - h * std::min(1.0, value(r) / vMax));
  return fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n", colour, points);
}

}  // namespace

std::string RunReport::Html() const {
  const double W = 960, H = 420, L = 70, R = 70, T = 30, B = 50;
  const double w = W - L - R, h = H - T - B;
  // These starting values keep the scales above zero when the timeline is empty or holds only
  // zeros.
  double tMax = 10, goldMax = 1, rateMax = 0.1;
  for (const TimelineRow& r : timeline_) {
    tMax = std::max(tMax, r.t);
    goldMax = std::max(goldMax, r.gold);
    rateMax = std::max({rateMax, r.incomePerSecond, r.productionRate});
  }
  const double goldStep = NiceStep(goldMax, 5), rateStep = NiceStep(rateMax, 5), tStep = TimeStep(tMax);
  // Raising each maximum to a whole step puts the last mark on the top edge: 1234 with step 500
  // becomes 1500.
  goldMax = std::ceil(goldMax / goldStep) * goldStep;
  rateMax = std::ceil(rateMax / rateStep) * rateStep;

  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 {0} {1}\" width=\"{0}\" height=\"{1}\" "
      "font-family=\"sans-serif\" font-size=\"12\">\n<rect x=\"{2}\" y=\"{3}\" width=\"{4}\" height=\"{5}\" "
      "fill=\"#fbfaf5\" stroke=\"#bbb\"/>\n",
      W, H, L, T, w, h);
  // The tolerance keeps the topmost mark when repeated adding of a fractional step overshoots by a
  // rounding error.
  for (double g = 0; g <= goldMax + 1e-9; g += goldStep) {
    const double y = T + h - h * g / goldMax;
    svg += fmt::format("<line x1=\"{0}\" x2=\"{1}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"#e4e1d6\"/>"
                       "<text x=\"{3}\" y=\"{4:.1f}\" text-anchor=\"end\" fill=\"#a07800\">{5}</text>\n",
                       L, L + w, y, L - 6, y + 4, Amount(g));
  }
  for (double v = 0; v <= rateMax + 1e-9; v += rateStep) {
    const double y = T + h - h * v / rateMax;
    svg += fmt::format("<text x=\"{}\" y=\"{:.1f}\" fill=\"#2a6fb0\">{}</text>\n", L + w + 6, y + 4, Amount(v));
  }
  for (double t = 0; t <= tMax + 1e-9; t += tStep) {
    const double x = L + w * t / tMax;
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\" fill=\"#555\">{}</text>\n", x,
                       T + h + 18, Clock(t));
  }
  svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\" fill=\"#555\">game time (min:s)</text>\n",
                     L + w / 2, H - 8);
  svg += fmt::format("<text x=\"14\" y=\"{0}\" transform=\"rotate(-90 14 {0})\" text-anchor=\"middle\" "
                     "fill=\"#a07800\">gold</text>\n", T + h / 2);
  svg += fmt::format("<text x=\"{0}\" y=\"{1}\" transform=\"rotate(90 {0} {1})\" text-anchor=\"middle\" "
                     "fill=\"#2a6fb0\">gold per second</text>\n", W - 12, T + h / 2);
  // Milestones in the order they were reached: a dashed line each with its number on top (the table
  // below names them); numbers that would touch their neighbour's move down a row.
  std::vector<std::pair<double, std::string>> reached;
  for (const std::string& name : MilestoneNames())
    if (auto it = milestones_.find(name); it != milestones_.end()) reached.emplace_back(it->second, name);
  std::stable_sort(reached.begin(), reached.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  int number = 0;
  // Holds the x of the last circle placed in each of five rows. A number takes the first row whose
  // last circle is at least 16 to the left, as circles are 15 wide; the fifth row takes whatever
  // is left over. Marks at 100, 105, 110 and 118 go to rows 0, 1, 2 and 0.
  std::vector<double> rowEnds(5, -1e9);
  for (const auto& [when, name] : reached) {
    ++number;
    // A milestone can come after the last timeline row, so its mark is held at the right edge.
    const double x = L + w * std::min(1.0, when / tMax);
    std::size_t row = 0;
    while (row + 1 < rowEnds.size() && x < rowEnds[row] + 16) ++row;
    rowEnds[row] = x;
    const double ly = T + 14 + row * 16;
    svg += fmt::format("<line x1=\"{0:.1f}\" x2=\"{0:.1f}\" y1=\"{1}\" y2=\"{2}\" stroke=\"#8a4fbf\" "
                       "stroke-dasharray=\"4 3\"/><circle cx=\"{0:.1f}\" cy=\"{3:.1f}\" r=\"7.5\" fill=\"#8a4fbf\"/>"
                       "<text x=\"{0:.1f}\" y=\"{4:.1f}\" text-anchor=\"middle\" font-size=\"10\" fill=\"#fff\">{5}</text>"
                       "<title>{6}</title>\n",
                       x, T, T + h, ly - 4, ly - 0.5, number, Escape(name));
  }
  if (!timeline_.empty()) {
    svg += Polyline(timeline_, [](const TimelineRow& r) { return r.gold; }, L, T, w, h, tMax, goldMax, "#d4a000");
    // Income and production share one scale, so their two curves can be compared directly.
    svg += Polyline(timeline_, [](const TimelineRow& r) { return r.incomePerSecond; }, L, T, w, h, tMax, rateMax,
                    "#2a6fb0");
    svg += Polyline(timeline_, [](const TimelineRow& r) { return r.productionRate; }, L, T, w, h, tMax, rateMax,
                    "#3aa55a");
  }
  svg += "</svg>\n";

  std::string rows;
  number = 0;
  for (const auto& [when, name] : reached)
    rows += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{:.1f} s</td></tr>\n", ++number, Escape(name),
                        Clock(when), when);
  for (const std::string& name : MilestoneNames())
    if (!milestones_.count(name))
      rows += fmt::format("<tr class=\"missing\"><td></td><td>{}</td><td>not reached</td><td></td></tr>\n", Escape(name));
  // The summary line shows the last timeline row, which may be a little older than the end of the
  // run; the task count comes from the latest reading instead.
  const TimelineRow last = timeline_.empty() ? TimelineRow{} : timeline_.back();
  // The style braces are doubled because the formatter reads single ones as placeholders. The
  // chart and the table rows go in as arguments, so braces inside them would not be parsed.
  return fmt::format(R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Tidy Town run report</title>
<style>
body {{ font-family: sans-serif; margin: 24px; color: #222; background: #fff; }}
h1 {{ font-size: 22px; margin: 0 0 4px; }} .sub {{ color: #666; margin-bottom: 16px; }}
.key span {{ display: inline-block; margin-right: 18px; }} .key i {{ display: inline-block; width: 18px; height: 4px; vertical-align: middle; margin-right: 6px; }}
table {{ border-collapse: collapse; margin-top: 18px; }} td, th {{ border: 1px solid #ddd; padding: 4px 12px; text-align: left; }}
th {{ background: #f4f2ea; }} tr.missing td {{ color: #999; }}
</style></head><body>
<h1>Tidy Town run report</h1>
<div class="sub">{0} of game time; at the end {1:.0f} gold, {2} diamonds, {3} workers, hero level {4}, production {5} gold/s, {8} tasks collected</div>
<div class="key"><span><i style="background:#d4a000"></i>gold (left axis)</span><span><i style="background:#2a6fb0"></i>income per second, last 60 s (right)</span><span><i style="background:#3aa55a"></i>production rate (right)</span><span><i style="background:#8a4fbf"></i>milestone</span></div>
{6}
<table><tr><th>#</th><th>milestone</th><th>reached at</th><th>game seconds</th></tr>
{7}</table>
</body></html>
)",
                     Clock(last.t), last.gold, last.diamonds, last.workers, last.heroLevel, Amount(last.productionRate), svg,
                     rows, last_.tasksCollected);
}

bool RunReport::Finish(const std::string& dir) const {
  std::error_code ec;
  // With an error code the call reports failure instead of throwing, and a folder that already
  // exists is not an error.
  std::filesystem::create_directories(dir, ec);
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
    // A file that could not be opened leaves the stream failed, so this catches that too. The
    // first failure ends the loop, and files written before it stay.
    if (!out.good()) {
      engine::log::Error("RunReport: cannot write '" + path + "'");
      return false;
    }
  }
  return true;
}

}  // namespace drive
