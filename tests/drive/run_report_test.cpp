/*
 * Drives RunReport with hand-made readings at chosen times and checks what it derives from them:
 * milestones, income, the timeline and the written files. Observe is the sole input, and the
 * report compares each reading with what came before, so the tests feed them in rising time. No
 * game runs here, which lets the expected numbers be worked out by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "drive/RunReport.h"

using namespace drive;

namespace {
GameReading At(double gold) {
  GameReading r;
  r.valid = true;
  r.gold = gold;
  // The totals are the targets for all_houses and all_workers, which are reached below when 9
  // houses are unlocked and 12 workers hired.
  r.housesTotal = 9;
  r.workersTotal = 12;
  r.heroLevel = 1;
  return r;
}
}  // namespace

TEST(RunReport, MilestonesKeepTheFirstTimeAndOnlyWhatWasReached) {
  RunReport report;
  GameReading r = At(0);
  report.Observe(0, r);
  r.heroBag = 3;
  report.Observe(1, r);
  // A sale shows as the bag emptying while gold rises, here from 3 pieces to none and from 0 to 12
  // gold between t=1 and t=2.
  r.heroBag = 0;
  r.gold = 12;
  report.Observe(2, r);
  r.employHouse = true;
  r.workersHired = 1;
  report.Observe(5, r);
  report.Observe(9, r);  // still true later: the time stays the first one
  EXPECT_DOUBLE_EQ(report.milestones().at("first_pickup"), 1);
  EXPECT_DOUBLE_EQ(report.milestones().at("first_sale"), 2);
  EXPECT_DOUBLE_EQ(report.milestones().at("employ_house"), 5);
  EXPECT_DOUBLE_EQ(report.milestones().at("first_hire"), 5);
  EXPECT_EQ(report.milestones().count("world_2"), 0u);
  EXPECT_EQ(report.MilestonesJson().find("world_2"), std::string::npos);
  r.housesUnlocked = 9;
  r.workersHired = 12;
  report.Observe(20, r);
  EXPECT_DOUBLE_EQ(report.milestones().at("all_houses"), 20);
  EXPECT_DOUBLE_EQ(report.milestones().at("all_workers"), 20);
}

TEST(RunReport, IncomeCountsOnlyGoldEarnedInTheLastMinute) {
  RunReport report;
  double gold = 0;
  // This reading sets the starting purse, so the gain at t=1 is already counted: 60 gains of 6
  // make 360 gold, or 6 a second.
  report.Observe(0, At(gold));
  // 6 gold a second for 60 s, then spending: income stays, the purse drops.
  for (int t = 1; t <= 60; ++t) report.Observe(t, At(gold += 6));
  EXPECT_NEAR(report.IncomePerSecond(), 6, 1e-9);
  // Spending 300 must not count as negative income. The window now holds 59 gains, and 354 / 60 =
  // 5.9.
  report.Observe(61, At(gold -= 300));
  EXPECT_NEAR(report.IncomePerSecond(), 5.9, 1e-9);  // the first second's 6 has left the window
  // The last gain was at t=60, so by t=125 it is 65 s old and the window is empty.
  for (int t = 62; t <= 125; ++t) report.Observe(t, At(gold));
  EXPECT_NEAR(report.IncomePerSecond(), 0, 1e-9);
}

TEST(RunReport, TimelineHasOneRowEveryTenSecondsWithTheHeader) {
  RunReport report;
  for (int frame = 0; frame <= 600; ++frame) report.Observe(frame / 20.0, At(frame));  // 30 s at 20 frames a second
  const std::string csv = report.TimelineCsv();
  std::istringstream in(csv);
  std::string header, row;
  std::getline(in, header);
  EXPECT_EQ(header, "t,gold,diamonds,income_per_s,production_rate,hero_level,workers,pieces_in_bags");
  int rows = 0;
  std::vector<std::string> times;
  while (std::getline(in, row)) {
    ++rows;
    times.push_back(row.substr(0, row.find(',')));
  }
  EXPECT_EQ(times, (std::vector<std::string>{"0", "10", "20", "30"}));
}

TEST(RunReport, PageStandsAloneWithChartAndTable) {
  RunReport report;
  GameReading r = At(0);
  for (int t = 0; t <= 100; ++t) {
    r.gold = t * 10;
    // Reaching world 2 at t=50 gives the page one reached milestone, while others stay open and
    // must read "not reached".
    r.world2 = t >= 50;
    report.Observe(t, r);
  }
  const std::string html = report.Html();
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find("<polyline"), std::string::npos);
  EXPECT_NE(html.find("world_2"), std::string::npos);
  EXPECT_NE(html.find("not reached"), std::string::npos);
  // Nothing is fetched from elsewhere: no scripts, no outside style sheets or pictures.
  for (const char* outside : {"<script", "src=", "href=", "@import", "url("})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;

  const auto dir = std::filesystem::temp_directory_path() / ("tidy_report_" + std::to_string(::getpid()));
  // Neither folder exists yet, so Finish has to create both levels before it writes.
  ASSERT_TRUE(report.Finish((dir / "nested").string()));
  for (const char* f : {"milestones.json", "timeline.csv", "report.html"})
    EXPECT_TRUE(std::filesystem::exists(dir / "nested" / f)) << f;
  std::filesystem::remove_all(dir);
}
