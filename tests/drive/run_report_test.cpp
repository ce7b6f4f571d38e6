/*
 * Feeds the run report hand-made game readings at chosen seconds and checks what it derives from
 * them: milestones, timeline rows, income, and gold by source and stage. Apart from the
 * row-spacing test, the tests keep one reading, change it and pass it to Observe again, so its
 * ledger grows and the totals in later rows cover the run so far. Amounts are whole numbers, which
 * lets sums be compared exactly. The last test also writes reports to a temporary folder, loads
 * one back and compares two.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "drive/GoldSources.h"
#include "drive/ReportPage.h"
#include "drive/RunReport.h"

using namespace drive;
using K537_Game::GoldChangeType;

namespace {
// The gold here is only the purse; earnings and spending have to be recorded in the ledger
// separately. The totals of 9 houses and 12 workers are what the all_houses and all_workers
// milestones are measured against.
GameReading At(double gold) {
  GameReading r;
  r.valid = true;
  r.gold = gold;
  r.housesTotal = 9;
  r.workersTotal = 12;
  r.heroLevel = 1;
  return r;
}

// Finds a source's column by key, so the checks do not depend on the order of GainSources(). An
// unknown key gives the largest size_t, which is no valid index, so pass only keys the list holds.
std::size_t Gain(const std::string& key) {
  for (std::size_t i = 0; i < GainSources().size(); ++i)
    if (GainSources()[i].key == key) return i;
  return ~std::size_t(0);
}

// Only names the folder, with the process id keeping simultaneous runs apart; Finish has to create
// it.
std::filesystem::path TempDir(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("tidy_report_" + std::to_string(::getpid()) + "_" + name);
}
}  // namespace

TEST(RunReport, MilestonesKeepTheFirstTimeAndOnlyWhatWasReached) {
  RunReport report;
  GameReading r = At(0);
  report.Observe(0, r);
  // The bag holds something in this one observation only, yet first_pickup must still read 1 at
  // the end.
  r.heroBag = 3;
  report.Observe(1, r);
  r.heroBag = 0;
  r.gold = 12;
  r.ledger.Record(GoldChangeType::FlyGold, 5);  // gold, but not a sale
  report.Observe(1.5, r);
  r.ledger.Record(GoldChangeType::SellGoldCan, 7);
  report.Observe(2, r);
  r.employHouse = true;
  r.workersHired = 1;
  report.Observe(5, r);
  report.Observe(9, r);  // still true later: the time stays the first one
  EXPECT_DOUBLE_EQ(report.milestones().at("first_pickup"), 1);
  EXPECT_DOUBLE_EQ(report.milestones().at("first_sale"), 2);
  EXPECT_DOUBLE_EQ(report.milestones().at("employ_house"), 5);
  EXPECT_DOUBLE_EQ(report.milestones().at("first_hire"), 5);
  // A milestone not reached has no entry at all, in the map or in the JSON, rather than a time of
  // zero.
  EXPECT_EQ(report.milestones().count("world_2"), 0u);
  EXPECT_EQ(report.MilestonesJson().find("world_2"), std::string::npos);
  // Both counts now equal the totals set in At(), which completes the two milestones in the same
  // observation.
  r.housesUnlocked = 9;
  r.workersHired = 12;
  report.Observe(20, r);
  EXPECT_DOUBLE_EQ(report.milestones().at("all_houses"), 20);
  EXPECT_DOUBLE_EQ(report.milestones().at("all_workers"), 20);
}

TEST(RunReport, IncomeIsWhatWasEarnedInTheWindowWhateverWasSpent) {
  RunReport report;
  GameReading r = At(0);
  report.Observe(0, r);
  // 6 gold a second for 600 s, spent as fast as it comes: the purse stays flat, the income does not.
  for (int t = 1; t <= 600; ++t) {
    r.ledger.Record(GoldChangeType::SellGoldCan, 4);
    r.ledger.Record(GoldChangeType::FlyGold, 2);
    // A negative amount is spending: it adds up as a positive sum in TotalSpent, 600 * 6 = 3600,
    // and must not lower the income.
    r.ledger.Record(GoldChangeType::WorkLevel, -6);
    report.Observe(t, r);
  }
  // Then nothing for a window and a half.
  for (int t = 601; t <= 1050; ++t) report.Observe(t, r);
  auto row = [&](double t) {
    for (const TimelineRow& row : report.timeline())
      if (row.t == t) return row;
    // An ASSERT cannot be used in a lambda that returns a value, so a missing row is recorded as a
    // failure and an empty row is returned.
    ADD_FAILURE() << "no row at " << t;
    return TimelineRow{};
  };
  EXPECT_NEAR(row(100).incomePerSecond, 6, 1e-9);  // before a whole window: over the time so far
  EXPECT_NEAR(row(600).incomePerSecond, 6, 1e-9);
  EXPECT_NEAR(row(600).salesPerSecond, 4, 1e-9);
  // The window is 300 s, so at 750 it reaches back to 450: 150 s at 6 gold make 900, and 900 / 300
  // = 3. At 900 it begins where the earning stopped.
  EXPECT_NEAR(row(750).incomePerSecond, 3, 1e-9);  // half the window still earning
  EXPECT_NEAR(row(900).incomePerSecond, 0, 1e-9);
  EXPECT_EQ(row(600).earned[Gain("sales")], 2400);
  EXPECT_EQ(row(600).TotalSpent(), 3600);
}

TEST(RunReport, TimelineHasARowEveryTenSecondsAndOneWhereTheRunEnded) {
  RunReport report;
  for (int frame = 0; frame <= 600; ++frame) report.Observe(frame / 20.0, At(frame));  // 30 s at 20 frames a second
  report.Observe(30.5, At(601), true);
  const std::string csv = report.TimelineCsv();
  std::istringstream in(csv);
  std::string header, row;
  std::getline(in, header);
  // Searching from position 0 matches only at the start, which fixes the order of the leading
  // columns and leaves later ones free to change.
  EXPECT_EQ(header.rfind("t,gold,diamonds,income_per_s,production_rate,hero_level,workers,pieces_in_bags,"
                         "sales_per_s,tasks,earned_sales,earned_flying,",
                         0),
            0u)
      << header;
  EXPECT_NE(header.find(",spent_levels,"), std::string::npos);
  std::vector<std::string> times;
  while (std::getline(in, row)) times.push_back(row.substr(0, row.find(',')));
  // Frame 600 falls on exactly 30 s, yet no 30 is expected: the closing row at 30.5 stands in its
  // place. Times are compared as text, so whole seconds must be written without decimals.
  EXPECT_EQ(times, (std::vector<std::string>{"0", "10", "20", "30.5"}));
}

// Every reason the wallet counts lands in exactly one column, and the stages split the whole run.
TEST(RunReport, GoldBySourceGroupsEveryReasonAndTheStagesAddUpToTheRun) {
  RunReport report;
  GameReading r = At(0);
  report.Observe(0, r);
  const std::pair<double, GoldChangeType> earnings[] = {
      {120, GoldChangeType::SellGoldCan}, {2000, GoldChangeType::FlyGold},       {300, GoldChangeType::TurnTable},
      {40, GoldChangeType::TaskReward},   {500, GoldChangeType::Offline},       {1000, GoldChangeType::OfflineByVideo},
      {70, GoldChangeType::StoreBuy},     {9, GoldChangeType::None},            {1000, GoldChangeType::Debug}};
  for (int minute = 1; minute <= 120; ++minute) {
    for (const auto& [amount, why] : earnings) r.ledger.Record(why, amount);
    r.ledger.Record(GoldChangeType::WorkUnLock, -100);
    r.ledger.Record(GoldChangeType::ToolRental, -10);
    // Each minute's gold is recorded before its first observation at second 50, so it falls
    // clearly inside one stage. Minute 6 first shows at 350 s, past the 300 s boundary, while the
    // row at 300 closes the first stage.
    for (int s = 50; s <= 60; s += 10) report.Observe((minute - 1) * 60 + s, r);
  }
  const TimelineRow& last = report.timeline().back();
  EXPECT_EQ(last.earned[Gain("sales")], 120 * 120);
  EXPECT_EQ(last.earned[Gain("ad_doubling")], 1000 * 120);
  EXPECT_EQ(last.earned[Gain("other")], 1009 * 120);  // no reason and the developer's button
  EXPECT_EQ(last.TotalEarned(), r.ledger.TotalEarned());
  EXPECT_EQ(last.TotalSpent(), r.ledger.TotalSpent());

  // Timeline rows hold running totals, while a stage holds only its own share, so the four shares
  // must add up to the last row.
  const std::vector<StageTotals> stages = RunReport::Stages(report.timeline());
  ASSERT_EQ(stages.size(), 4u);
  EXPECT_EQ(stages[0].name, "0-5 min");
  EXPECT_EQ(stages[3].name, "90+ min");
  double sum = 0;
  for (const StageTotals& s : stages) sum += s.TotalEarned();
  EXPECT_EQ(sum, last.TotalEarned());
  EXPECT_EQ(stages[1].earned[Gain("flying")], 2000 * 25);  // minutes 6 to 30
}

TEST(RunReport, PagesStandAloneAndAReportReadsBackForTheComparison) {
  RunReport report;
  GameReading r = At(0);
  for (int t = 0; t <= 100; ++t) {
    r.gold = t * 10;
    r.ledger.Record(GoldChangeType::SellGoldCan, 10);
    // World 2 is reached at 50 s, the time the comparison further down is measured from.
    r.world2 = t >= 50;
    report.Observe(t, r);
  }
  const std::string html = report.Html();
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find("<polygon"), std::string::npos);  // the stacked shares
  EXPECT_NE(html.find("world_2"), std::string::npos);
  // Nobody is hired in this run, for one, and the page says so where the JSON would leave the
  // milestone out.
  EXPECT_NE(html.find("not reached"), std::string::npos);

  const auto dir = TempDir("runs");
  ASSERT_TRUE(report.Finish((dir / "a").string()));
  for (const char* f : {"milestones.json", "timeline.csv", "report.html"})
    EXPECT_TRUE(std::filesystem::exists(dir / "a" / f)) << f;
  ReportData back;
  std::string error;
  ASSERT_TRUE(RunReport::Load((dir / "a").string(), back, error)) << error;
  EXPECT_EQ(back.milestones.size(), report.milestones().size());
  ASSERT_EQ(back.timeline.size(), report.timeline().size());
  EXPECT_EQ(back.timeline.back().earned, report.timeline().back().earned);

  // A later run that reached world 2 sooner, compared with the first.
  r.world2 = true;
  RunReport sooner;
  // World 2 is already open in the first observation, so its time is 0 against 50 in the first
  // run, shown as -0:50.
  sooner.Observe(0, r);
  sooner.Observe(30, r);
  ASSERT_TRUE(sooner.Finish((dir / "b").string()));
  ASSERT_TRUE(WriteComparison({(dir / "a").string(), (dir / "b").string()}, (dir / "compare.html").string(), error))
      << error;
  std::ifstream in(dir / "compare.html");
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(page.find((dir / "b").string()), std::string::npos);
  EXPECT_NE(page.find("sooner\">-0:50"), std::string::npos);
  // Nothing is fetched from elsewhere: no scripts, no outside style sheets or pictures.
  for (const std::string* text : {&html, &page})
    for (const char* outside : {"<script", "src=", "href=", "@import", "url("})
      EXPECT_EQ(text->find(outside), std::string::npos) << outside;

  // A folder that is not a report is named, and nothing is written.
  std::ofstream(dir / "b" / "timeline.csv") << "when,purse\n1,2\n";
  // The first folder is still a good report: one unreadable folder is enough to refuse the whole
  // comparison.
  EXPECT_FALSE(WriteComparison({(dir / "a").string(), (dir / "b").string()}, (dir / "c.html").string(), error));
  EXPECT_NE(error.find("timeline.csv"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "c.html"));
  std::filesystem::remove_all(dir);
}
