/*
 * Builds self-contained HTML pages from recorded runs: ReportHtml for one run, CompareHtml for
 * several side by side, and WriteComparison to load runs from directories and save the second
 * kind. Charts are SVG text assembled from small helpers; the axis objects map times and values to
 * pixels, and everything drawn in one chart must share them. Timeline rows are expected in time
 * order with running totals of gold, so the last row stands for the whole run. Per-source figures
 * are matched to the GoldSources tables by index.
 */
#include "drive/ReportPage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>

#include "drive/GoldSources.h"

namespace drive {

namespace {

// Covers element text and attributes in double quotes; single quotes pass through unchanged.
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

// 75 -> "1:15", 3725 -> "1:02:05".
std::string Clock(double seconds) {
  // Rounding to whole seconds comes before splitting, so 59.6 gives "1:00" and never "0:60".
  // Negative times show as "0:00".
  const long s = std::lround(std::max(0.0, seconds));
  if (s >= 3600) return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
  return fmt::format("{}:{:02}", s / 60, s % 60);
}

// 1234 -> "1.23K", 45600 -> "45.6K", 3.5e7 -> "35M": figures a person reads at a glance.
std::string Amount(double v) {
  static const char* kUnits[] = {"", "K", "M", "B", "T"};
  int unit = 0;
  double shown = v;
  // Stops at the last unit, so 1e16 shows as "10000T".
  while (std::abs(shown) >= 1000 && unit < 4) {
    shown /= 1000;
    ++unit;
  }
  // Two decimals guarantee a point in the text, so stripping zeros cannot eat into the whole part:
  // "100.00" becomes "100." and then "100".
  std::string text = fmt::format("{:.2f}", shown);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text + kUnits[unit];
}

// The result is already HTML, with its "less than" sign escaped, so it must not go through Escape
// again. A whole of zero or less gives "-", and a zero part gives "0.0%".
std::string Percent(double part, double whole) {
  if (whole <= 0) return "-";
  const double p = 100.0 * part / whole;
  return p > 0 && p < 0.1 ? "&lt;0.1%" : fmt::format("{:.1f}%", p);
}

// A logarithmic axis: the early minutes, where most milestones fall, get as much room as the late
// hours, and gold of a few coins and of millions both stay readable.
struct LogAxis {
  // lo must be above zero and hi above lo, or the logarithms and the division break down. The
  // pixel ends may run either way: value axes pass the bottom first, so larger values sit higher.
  // With lo 1, hi 1000 and pixels 310 to 10, the value 10 is a third of the way and lands on 210.
  double lo, hi;        // values at the two ends (values below lo sit at lo)
  double from, to;      // pixels of the two ends
  double operator()(double v) const {
    const double f = (std::log10(std::max(v, lo)) - std::log10(lo)) / (std::log10(hi) - std::log10(lo));
    return from + (to - from) * std::min(1.0, f);
  }
};

// The axis spans at least 5 to 50 seconds, so an empty or very short run still has a usable scale.
// The end is read from the last row, which must be the latest.
LogAxis TimeAxis(const std::vector<TimelineRow>& rows, double x0, double x1) {
  double end = rows.empty() ? 0 : rows.back().t;
  constexpr double kFirst = 5;  // seconds; the first pickup and sale fall about here
  return {kFirst, std::max(end, kFirst * 10), x0, x1};
}

// Whole decades from 10^floor(log lo) to above hi, so the axis starts and ends on a mark.
LogAxis ValueAxis(double lo, double hi, double y0, double y1) {
  // The 1e-9 floor keeps zero out of the logarithm, and the factor of ten guarantees at least one
  // decade. A range of 1 to 45600 becomes 1 to 100000.
  lo = std::pow(10.0, std::floor(std::log10(std::max(lo, 1e-9))));
  hi = std::pow(10.0, std::ceil(std::log10(std::max(hi, lo * 10))));
  return {lo, hi, y0, y1};
}

std::string TimeMarks(const LogAxis& x, double top, double bottom) {
  static const double kMarks[] = {10, 30, 60, 120, 300, 600, 1200, 1800, 3600, 7200, 10800, 21600, 43200, 86400};
  std::string svg;
  double lastPx = -1e9;
  for (double t : kMarks) {
    // The slack keeps a mark that falls exactly on the end of the axis despite rounding.
    if (t < x.lo || t > x.hi * 1.0001) continue;
    const double px = x(t);
    // Distance is measured from the last mark drawn, not the last one tried, so after a skipped
    // mark the next gets its chance.
    if (px - lastPx < 48) continue;  // the late hours crowd together on a logarithmic axis
    lastPx = px;
    svg += fmt::format("<line x1=\"{0:.1f}\" x2=\"{0:.1f}\" y1=\"{1}\" y2=\"{2}\" stroke=\"#e4e1d6\"/>"
                       "<text x=\"{0:.1f}\" y=\"{3}\" text-anchor=\"middle\" fill=\"#555\">{4}</text>\n",
                       px, top, bottom, bottom + 16, Clock(t));
  }
  return svg;
}

// Decade marks of a value axis, labelled on the left (anchor "end") or the right ("start").
std::string ValueMarks(const LogAxis& y, double left, double right, bool onLeft, const char* colour, bool grid) {
  std::string svg;
  // v gathers rounding error as it is multiplied, and the slack saves the top decade from being
  // lost to it.
  for (double v = y.lo; v <= y.hi * 1.0001; v *= 10) {
    const double py = y(v);
    if (grid)
      svg += fmt::format("<line x1=\"{}\" x2=\"{}\" y1=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#e4e1d6\"/>", left, right, py, py);
    svg += fmt::format("<text x=\"{}\" y=\"{:.1f}\" text-anchor=\"{}\" fill=\"{}\">{}</text>\n",
                       onLeft ? left - 6 : right + 6, py + 4, onLeft ? "end" : "start", colour, Amount(v));
  }
  return svg;
}

// Draws one polyline through all rows, with value picking the figure to plot. Figures at or below
// the axis start, zero included, are drawn along its floor, so the line is never broken. Without a
// dash pattern the line is solid.
template <class F>
std::string Line(const std::vector<TimelineRow>& rows, const LogAxis& x, const LogAxis& y, F value, const char* colour,
                 const char* dash = nullptr) {
  std::string points;
  for (const TimelineRow& r : rows) points += fmt::format("{:.1f},{:.1f} ", x(r.t), y(value(r)));
  return fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\"{} points=\"{}\"/>\n", colour,
                     dash ? fmt::format(" stroke-dasharray=\"{}\"", dash) : "", points);
}

std::string SvgOpen(double w, double h) {
  return fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 {0} {1}\" width=\"{0}\" height=\"{1}\" "
                     "font-family=\"sans-serif\" font-size=\"12\">\n",
                     w, h);
}

// SVG paints in order, so this filled box has to come before the marks and lines laid over it.
std::string Frame(double x, double y, double w, double h) {
  return fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#fbfaf5\" stroke=\"#bbb\"/>\n", x, y, w, h);
}

struct Reached {
  double when;
  std::string name;
};

// Goes through the known names rather than the map, so a recorded milestone with an unknown name
// is left out. Milestones reached at the same moment keep the order of that list.
std::vector<Reached> InOrder(const std::map<std::string, double>& milestones) {
  std::vector<Reached> reached;
  for (const std::string& name : RunReport::MilestoneNames())
    if (auto it = milestones.find(name); it != milestones.end()) reached.push_back({it->second, name});
  std::stable_sort(reached.begin(), reached.end(), [](const Reached& a, const Reached& b) { return a.when < b.when; });
  return reached;
}

// Milestone labels in a band over the chart: each goes in the row where it lands nearest its moment
// without touching a neighbour, and a leader joins it to its line. Returns the band's height.
struct PlacedLabel {
  double x;      // where its text starts
  int row;
  double lineX;  // its moment on the time axis
  std::string text;
};

// Places the labels greedily from left to right, remembering only where each row's last text ends,
// so reached must be in time order. rows receives the number of rows used, 0 when there are no
// labels, and the caller sizes the band from it.
std::vector<PlacedLabel> PlaceLabels(const std::vector<Reached>& reached, const LogAxis& x, double right, int& rows) {
  // The text cannot be measured here, so its width is estimated from its length: 20 characters
  // count as 128 pixels.
  constexpr double kCharWidth = 6.4, kGap = 8;
  std::vector<double> rowEnds;
  std::vector<PlacedLabel> placed;
  int number = 0;
  for (const Reached& m : reached) {
    PlacedLabel label{0, 0, x(m.when), fmt::format("{} {} {}", ++number, m.name, Clock(m.when))};
    const double width = double(label.text.size()) * kCharWidth;
    // A label starts 3 pixels left of its line, or further left where it would otherwise run past
    // the right edge.
    const double wanted = std::min(label.lineX - 3, right - width);
    int best = -1;
    double bestX = 0;
    for (int r = 0; r < int(rowEnds.size()); ++r) {
      // A row that ends at 200 offers 208 at the earliest. A label that wants 180 would move by 28
      // there, which is accepted; one that wants 140 would move by 68, over the limit of 60 below,
      // and opens a new row.
      const double at = std::max(wanted, rowEnds[r] + kGap);
      if (at + width > right + 1e-6) continue;
      // A later row must be better by more than half a pixel, so near ties go to the earlier row.
      if (best < 0 || at < bestX - 0.5) best = r, bestX = at;
    }
    // A fresh row when every row would push the label far from its moment.
    if (best < 0 || bestX - wanted > 60) {
      rowEnds.push_back(-1e9);
      best = int(rowEnds.size()) - 1;
      bestX = wanted;
    }
    label.x = bestX;
    label.row = best;
    rowEnds[best] = bestX + width;
    placed.push_back(label);
  }
  rows = int(rowEnds.size());
  return placed;
}

// Gold earned in the income window before row i, per source (the share chart's slices).
std::vector<double> WindowEarned(const std::vector<TimelineRow>& rows, std::size_t i) {
  // earned holds running totals, so the window's gold is this row minus the nearest earlier row at
  // least a full window older: 500 now and 200 then make 300.
  const TimelineRow& now = rows[i];
  const TimelineRow* base = nullptr;
  // Walks back from the row before i. The test comes before the decrement, so the unsigned index
  // is safe at i = 0.
  for (std::size_t k = i; k-- > 0;)
    if (rows[k].t <= now.t - RunReport::kIncomeWindow + 1e-6) {
      base = &rows[k];
      break;
    }
  // Early in the run no row is old enough, and the whole total so far counts. A source column that
  // the older row lacks counts as zero there.
  std::vector<double> out(now.earned.size(), 0.0);
  for (std::size_t k = 0; k < out.size(); ++k)
    out[k] = now.earned[k] - (base && k < base->earned.size() ? base->earned[k] : 0);
  return out;
}

// Gold held is read on the left axis and three rates on the right one, over the same time axis.
// The labels are placed before anything is drawn because the number of their rows decides where
// the plot starts: three rows give a band of 53, the plot's top at 63 and a height of 403.
std::string GoldChart(const ReportData& run) {
  const std::vector<TimelineRow>& rows = run.timeline;
  const double W = 960, L = 70, R = 80, w = W - L - R;
  const LogAxis x = TimeAxis(rows, L, L + w);
  int labelRows = 0;
  const std::vector<PlacedLabel> labels = PlaceLabels(InOrder(run.milestones), x, L + w, labelRows);
  const double band = 8 + labelRows * 15, T = band + 10, h = 300, H = T + h + 40;

  // rateMin takes positive rates only, since a zero has no place on a logarithmic axis.
  double goldMax = 10, rateMin = 1e300, rateMax = 1;
  for (const TimelineRow& r : rows) {
    goldMax = std::max(goldMax, r.gold);
    for (double v : {r.incomePerSecond, r.productionRate, r.salesPerSecond}) {
      rateMax = std::max(rateMax, v);
      if (v > 0) rateMin = std::min(rateMin, v);
    }
  }
  const LogAxis gold = ValueAxis(1, goldMax, T + h, T);
  // The axis starts at the smallest positive rate, but no more than six decades below the peak and
  // never above 1. With a peak of 1e6 and a smallest rate of 0.001 it starts at 1. If no rate was
  // positive, the huge starting value of rateMin is cut down to 1 here.
  const LogAxis rate = ValueAxis(std::min(std::max(rateMin, rateMax * 1e-6), 1.0), rateMax, T + h, T);

  std::string svg = SvgOpen(W, H) + Frame(L, T, w, h);
  svg += TimeMarks(x, T, T + h);
  svg += ValueMarks(gold, L, L + w, true, "#a07800", true);
  // Only the gold axis draws grid lines; a second set at other heights would make both unreadable.
  svg += ValueMarks(rate, L, L + w, false, "#2a6fb0", false);
  svg += fmt::format("<text x=\"14\" y=\"{0}\" transform=\"rotate(-90 14 {0})\" text-anchor=\"middle\" "
                     "fill=\"#a07800\">gold held</text>\n", T + h / 2);
  svg += fmt::format("<text x=\"{0}\" y=\"{1}\" transform=\"rotate(90 {0} {1})\" text-anchor=\"middle\" "
                     "fill=\"#2a6fb0\">gold per second</text>\n", W - 12, T + h / 2);
  svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\" fill=\"#555\">game time (logarithmic)</text>\n",
                     L + w / 2, H - 6);
  for (const PlacedLabel& label : labels) {
    // Row 0 is the topmost, with its text at 18 and each further row 15 lower. The leader drops
    // from the label's start to just above the plot, then slants to the exact moment, where the
    // dashed line takes over.
    const double ty = 8 + label.row * 15 + 10;
    svg += fmt::format("<line x1=\"{0:.1f}\" x2=\"{0:.1f}\" y1=\"{1}\" y2=\"{2}\" stroke=\"#8a4fbf\" stroke-opacity=\"0.55\" "
                       "stroke-dasharray=\"4 3\"/>"
                       "<polyline fill=\"none\" stroke=\"#8a4fbf\" stroke-opacity=\"0.55\" points=\"{3:.1f},{4:.1f} {3:.1f},{5:.1f} {0:.1f},{1}\"/>"
                       "<text x=\"{6:.1f}\" y=\"{7:.1f}\" fill=\"#5b2d86\" font-size=\"11\">{8}</text>\n",
                       label.lineX, T, T + h, label.x + 2, ty + 2, T - 4, label.x, ty, Escape(label.text));
  }
  if (!rows.empty()) {
    svg += Line(rows, x, gold, [](const TimelineRow& r) { return r.gold; }, "#d4a000");
    svg += Line(rows, x, rate, [](const TimelineRow& r) { return r.incomePerSecond; }, "#2a6fb0");
    svg += Line(rows, x, rate, [](const TimelineRow& r) { return r.productionRate; }, "#3aa55a");
    svg += Line(rows, x, rate, [](const TimelineRow& r) { return r.salesPerSecond; }, "#c0504d", "5 3");
  }
  return svg + "</svg>\n";
}

// The production rate (what every idle reward pays a second of) over what the cans really paid a
// second: how much more the rewards are worth than playing.
std::string RatioChart(const ReportData& run) {
  const std::vector<TimelineRow>& rows = run.timeline;
  const double W = 960, L = 70, R = 80, w = W - L - R, T = 10, h = 110, H = T + h + 26;
  const LogAxis x = TimeAxis(rows, L, L + w);
  // A row counts only when both rates are positive, as the ratio is otherwise undefined or has no
  // logarithm. The line joins the remaining points straight across such gaps.
  double lo = 1e300, hi = 1;
  std::vector<std::pair<double, double>> points;
  for (const TimelineRow& r : rows)
    if (r.salesPerSecond > 0 && r.productionRate > 0) {
      const double ratio = r.productionRate / r.salesPerSecond;
      points.emplace_back(r.t, ratio);
      lo = std::min(lo, ratio);
      hi = std::max(hi, ratio);
    }
  // The range is made to include 1, because the grey line of equal worth is drawn there. With no
  // points at all the axis runs from 0.1 to 1.
  const LogAxis y = ValueAxis(points.empty() ? 0.1 : std::min(lo, 1.0), hi, T + h, T);
  std::string svg = SvgOpen(W, H) + Frame(L, T, w, h) + TimeMarks(x, T, T + h);
  svg += ValueMarks(y, L, L + w, true, "#555", true);
  svg += fmt::format("<line x1=\"{}\" x2=\"{}\" y1=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#999\"/>", L, L + w, y(1), y(1));
  std::string line;
  for (const auto& [t, ratio] : points) line += fmt::format("{:.1f},{:.1f} ", x(t), y(ratio));
  svg += fmt::format("<polyline fill=\"none\" stroke=\"#6b4e9b\" stroke-width=\"2\" points=\"{}\"/>\n", line);
  return svg + "</svg>\n";
}

// A stacked area: of the gold earned in the income window before each moment, the share of each source.
std::string ShareChart(const ReportData& run) {
  const std::vector<TimelineRow>& rows = run.timeline;
  const std::vector<GoldSource>& sources = GainSources();
  const double W = 960, L = 70, R = 80, w = W - L - R, T = 10, h = 200, H = T + h + 26;
  const LogAxis x = TimeAxis(rows, L, L + w);
  std::string svg = SvgOpen(W, H) + Frame(L, T, w, h) + TimeMarks(x, T, T + h);
  for (int p = 0; p <= 100; p += 25) {
    const double py = T + h - h * p / 100.0;
    svg += fmt::format("<text x=\"{}\" y=\"{:.1f}\" text-anchor=\"end\" fill=\"#555\">{}%</text>\n", L - 6, py + 4, p);
  }
  // Stacked shares at each moment that had earnings.
  std::vector<double> xs;
  std::vector<std::vector<double>> tops;  // tops[k][i]: upper edge of source k at moment i, 0..1
  // One list per source. Every list gets an entry exactly when xs does, so index i means the same
  // moment in all of them.
  tops.assign(sources.size(), {});
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<double> earned = WindowEarned(rows, i);
    double total = 0;
    for (double v : earned) total += std::max(0.0, v);
    // A moment with no earnings in its window has no shares; it is left out, which also avoids
    // dividing by zero, and the areas run straight across it.
    if (total <= 0) continue;
    xs.push_back(x(rows[i].t));
    double acc = 0;
    for (std::size_t k = 0; k < sources.size(); ++k) {
      // Adds up shares from the first source to the last: earnings of 30 and 10 give upper edges
      // of 0.75 and 1.
      acc += k < earned.size() ? std::max(0.0, earned[k]) / total : 0;
      tops[k].push_back(acc);
    }
  }
  for (std::size_t k = 0; k < sources.size() && !xs.empty(); ++k) {
    std::string points;
    for (std::size_t i = 0; i < xs.size(); ++i) points += fmt::format("{:.1f},{:.1f} ", xs[i], T + h - h * tops[k][i]);
    // The outline goes along the source's own upper edge, then back from right to left along the
    // edge of the source below, or the floor for the first. Neighbours share the same points, so
    // no gap shows between them.
    for (std::size_t i = xs.size(); i-- > 0;)
      points += fmt::format("{:.1f},{:.1f} ", xs[i], T + h - h * (k ? tops[k - 1][i] : 0.0));
    svg += fmt::format("<polygon fill=\"{}\" stroke=\"none\" points=\"{}\"><title>{}</title></polygon>\n",
                       sources[k].colour, points, Escape(sources[k].label));
  }
  return svg + "</svg>\n";
}

// Labels go into the page as they are, so the caller has to escape any that need it, as SourceKey
// does.
std::string Key(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out = "<div class=\"key\">";
  for (const auto& [colour, label] : entries)
    out += fmt::format("<span><i style=\"background:{}\"></i>{}</span>", colour, label);
  return out + "</div>\n";
}

std::string SourceKey(const std::vector<GoldSource>& sources) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const GoldSource& s : sources) entries.emplace_back(s.colour, Escape(s.label));
  return Key(entries);
}

// Stages as columns, sources as rows: each cell the gold and its share of the stage's earnings.
std::string StageTable(const std::vector<StageTotals>& stages, const TimelineRow& last) {
  if (stages.empty()) return {};
  // The extra column comes from the last row's running totals instead of a sum over the stages.
  StageTotals whole;
  whole.name = "whole run";
  whole.to = last.t;
  whole.earned = last.earned;
  whole.spent = last.spent;
  std::vector<StageTotals> columns = stages;
  columns.push_back(whole);
  std::string out = "<table class=\"num\"><tr><th>gold earned from</th>";
  for (const StageTotals& s : columns) out += "<th>" + Escape(s.name) + "</th>";
  out += "</tr>\n";
  const std::vector<GoldSource>& gains = GainSources();
  for (std::size_t k = 0; k < gains.size(); ++k) {
    out += fmt::format("<tr><td><i style=\"background:{}\"></i>{}</td>", gains[k].colour, Escape(gains[k].label));
    for (const StageTotals& s : columns) {
      // A run recorded with fewer source columns than the table has shows zero in the missing
      // ones.
      const double v = k < s.earned.size() ? s.earned[k] : 0;
      out += fmt::format("<td>{} <small>{}</small></td>", Percent(v, s.TotalEarned()), Amount(v));
    }
    out += "</tr>\n";
  }
  out += "<tr class=\"total\"><td>all earnings</td>";
  for (const StageTotals& s : columns) out += "<td>" + Amount(s.TotalEarned()) + "</td>";
  out += "</tr>\n<tr><th>gold spent on</th>";
  // Blank header cells keep the spending heading as wide as the rest, because both halves share
  // one table.
  for (std::size_t i = 0; i < columns.size(); ++i) out += "<th></th>";
  out += "</tr>\n";
  const std::vector<GoldSource>& spends = SpendSources();
  for (std::size_t k = 0; k < spends.size(); ++k) {
    out += "<tr><td>" + Escape(spends[k].label) + "</td>";
    for (const StageTotals& s : columns) out += "<td>" + Amount(k < s.spent.size() ? s.spent[k] : 0) + "</td>";
    out += "</tr>\n";
  }
  return out + "</table>\n";
}

// Passed to the page templates as an argument, so its braces need no doubling; braces written in a
// template itself would.
const char* kStyle = R"(<style>
body { font-family: sans-serif; margin: 24px; color: #222; background: #fff; max-width: 1000px; }
h1 { font-size: 22px; margin: 0 0 4px; } h2 { font-size: 16px; margin: 22px 0 4px; } .sub { color: #666; margin-bottom: 10px; }
p.note { color: #555; margin: 2px 0 6px; font-size: 13px; }
.key span { display: inline-block; margin-right: 16px; font-size: 13px; } i { display: inline-block; width: 14px; height: 10px; vertical-align: middle; margin-right: 5px; }
table { border-collapse: collapse; margin-top: 10px; font-size: 13px; } td, th { border: 1px solid #ddd; padding: 3px 10px; text-align: left; }
th { background: #f4f2ea; } tr.missing td { color: #999; } tr.total td { font-weight: bold; } table.num td + td { text-align: right; }
small { color: #777; } .later { color: #b03a2e; } .sooner { color: #2e7d32; }
</style>)";

}  // namespace

std::string ReportHtml(const ReportData& run) {
  const std::vector<TimelineRow>& rows = run.timeline;
  // An empty run is reported from a default row, so the page still comes out complete.
  const TimelineRow last = rows.empty() ? TimelineRow{} : rows.back();
  std::string milestones;
  // Counts in the same order as the chart's labels, both taken from InOrder, so number 3 in the
  // table is label 3 in the chart.
  int number = 0;
  for (const Reached& m : InOrder(run.milestones))
    milestones += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{:.1f} s</td></tr>\n", ++number,
                              Escape(m.name), Clock(m.when), m.when);
  for (const std::string& name : RunReport::MilestoneNames())
    if (!run.milestones.count(name))
      milestones += fmt::format("<tr class=\"missing\"><td></td><td>{}</td><td>not reached</td><td></td></tr>\n", Escape(name));
  // The first row may already contain earnings and spending, so they are taken back out to reach
  // the balance before it. Starting from 100, a first row with 20 earned and 5 spent holds 115; if
  // the run ends on 300, the result is 300 - 115 + 20 - 5 = 200.
  const double balanceChange = rows.empty() ? 0 : last.gold - rows.front().gold + rows.front().TotalEarned() - rows.front().TotalSpent();
  // The numbered places follow the argument order below, so an argument added in the middle shifts
  // every number after it.
  return fmt::format(R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Tidy Town run report</title>
{0}</head><body>
<h1>Tidy Town run report</h1>
<div class="sub">{1} of game time; at the end {2} gold held, {3} diamonds, {4} workers, hero level {5}, production {6} gold/s,
{7} tasks collected. Earned {8} gold, spent {9}: the balance moved by {10}.</div>
<h2>Gold and income</h2>
{11}<p class="note">Income is the gold earned (spending aside) over the last five minutes; production is the rate offline
earnings and the other idle rewards pay by; sales is what the cans paid. Time and values run on logarithmic axes.</p>
{12}
<h2>Production rate over sales</h2>
<p class="note">How many seconds of real selling one second of an idle reward is worth (1 on the grey line).</p>
{13}
<h2>Where the gold came from</h2>
<p class="note">Of the gold earned in the five minutes before each moment, the share of each source.</p>
{14}{15}
{16}
<h2>Milestones</h2>
<table><tr><th>#</th><th>milestone</th><th>reached at</th><th>game seconds</th></tr>
{17}</table>
</body></html>
)",
                     kStyle, Clock(last.t), Amount(last.gold), last.diamonds, last.workers, last.heroLevel,
                     Amount(last.productionRate), last.tasks, Amount(last.TotalEarned()), Amount(last.TotalSpent()),
                     Amount(balanceChange),
                     Key({{"#d4a000", "gold held (left)"},
                          {"#2a6fb0", "income per second (right)"},
                          {"#3aa55a", "production rate (right)"},
                          {"#c0504d", "sales per second (right)"},
                          {"#8a4fbf", "milestone"}}),
                     GoldChart(run), RatioChart(run), SourceKey(GainSources()), ShareChart(run),
                     StageTable(RunReport::Stages(rows), last), milestones);
}

// Sets runs side by side, one column each in the order given, with the first as the base for time
// differences. All tables share the same heading row, so each must emit exactly one cell per run
// to stay aligned.
std::string CompareHtml(const std::vector<std::pair<std::string, ReportData>>& runs) {
  static const char* kRunColours[] = {"#2a6fb0", "#c0504d", "#3aa55a", "#d4a000", "#8a4fbf", "#4bb3c4", "#7a5c3e", "#e08a2c"};
  // Colours repeat from the ninth run on.
  auto colour = [](std::size_t i) { return kRunColours[i % std::size(kRunColours)]; };
  std::string head = "<tr><th></th>";
  for (std::size_t i = 0; i < runs.size(); ++i)
    head += fmt::format("<th><i style=\"background:{}\"></i>{}</th>", colour(i), Escape(runs[i].first));
  head += "</tr>\n";

  // Milestones, each run's time and how much sooner or later than the first run.
  std::string milestones = "<table class=\"num\">" + head;
  for (const std::string& name : RunReport::MilestoneNames()) {
    milestones += "<tr><td>" + Escape(name) + "</td>";
    // With no runs the loop below does not execute, so the end iterator is never read.
    const auto first = runs.empty() ? runs.end() : runs.begin();
    for (const auto& [runName, run] : runs) {
      const auto it = run.milestones.find(name);
      if (it == run.milestones.end()) {
        milestones += "<td class=\"missing\">not reached</td>";
        continue;
      }
      std::string cell = Clock(it->second);
      // Recognises the first run by address, which works only because the loop binds by reference;
      // a copy would never match. Where the first run missed the milestone, the time stands
      // without a difference.
      if (&run != &first->second)
        if (auto base = first->second.milestones.find(name); base != first->second.milestones.end()) {
          const double d = it->second - base->second;
          // Smaller differences would round to "0:00" and are not shown. A base of 75 seconds
          // against 80.2 gives "+0:05", marked as later.
          if (std::abs(d) >= 0.5)
            cell += fmt::format(" <small class=\"{}\">{}{}</small>", d > 0 ? "later" : "sooner", d > 0 ? "+" : "-",
                                Clock(std::abs(d)));
        }
      milestones += "<td>" + cell + "</td>";
    }
    milestones += "</tr>\n";
  }
  milestones += "</table>\n";

  // Gold by source: the share of each source in each stage, run beside run.
  std::string shares;
  // Kept in the order of runs, since the cells are later written straight from this list.
  std::vector<std::vector<StageTotals>> stagesOf;
  for (const auto& [name, run] : runs) {
    std::vector<StageTotals> stages = RunReport::Stages(run.timeline);
    if (!run.timeline.empty()) {
      StageTotals whole;
      whole.name = "whole run";
      whole.earned = run.timeline.back().earned;
      whole.spent = run.timeline.back().spent;
      stages.push_back(whole);
    }
    stagesOf.push_back(std::move(stages));
  }
  // Stages are looked up by exact name, so these must match what RunReport::Stages produces and
  // the "whole run" added above. A stage that no run has leaves any false, and its table is
  // dropped.
  for (const char* stage : {"whole run", "0-5 min", "5-30 min", "30-90 min", "90+ min"}) {
    std::string table = fmt::format("<h2>Gold earned by source, {}</h2>\n<table class=\"num\">", stage) + head;
    bool any = false;
    const std::vector<GoldSource>& gains = GainSources();
    // One pass beyond the last source writes the row of totals.
    for (std::size_t k = 0; k <= gains.size(); ++k) {
      table += k < gains.size() ? fmt::format("<tr><td><i style=\"background:{}\"></i>{}</td>", gains[k].colour, Escape(gains[k].label))
                                : std::string("<tr class=\"total\"><td>all earnings</td>");
      for (const auto& stages : stagesOf) {
        const auto it = std::find_if(stages.begin(), stages.end(), [&](const StageTotals& s) { return s.name == stage; });
        if (it == stages.end()) {
          // A run that ended before this stage still needs its cell, or later runs would slide
          // into its column.
          table += "<td></td>";
          continue;
        }
        any = true;
        const double v = k < gains.size() ? (k < it->earned.size() ? it->earned[k] : 0) : it->TotalEarned();
        table += k < gains.size() ? fmt::format("<td>{} <small>{}</small></td>", Percent(v, it->TotalEarned()), Amount(v))
                                  : "<td>" + Amount(v) + "</td>";
      }
      table += "</tr>\n";
    }
    if (any) shares += table + "</table>\n";
  }

  // The end of each run.
  std::string ends = "<table class=\"num\">" + head;
  const std::pair<const char*, std::string (*)(const TimelineRow&)> figures[] = {
      {"game time", [](const TimelineRow& r) { return Clock(r.t); }},
      {"gold earned", [](const TimelineRow& r) { return Amount(r.TotalEarned()); }},
      {"gold spent", [](const TimelineRow& r) { return Amount(r.TotalSpent()); }},
      {"gold held", [](const TimelineRow& r) { return Amount(r.gold); }},
      {"production rate (gold/s)", [](const TimelineRow& r) { return Amount(r.productionRate); }},
      {"income, last 5 min (gold/s)", [](const TimelineRow& r) { return Amount(r.incomePerSecond); }},
      {"workers", [](const TimelineRow& r) { return std::to_string(r.workers); }},
      {"hero level", [](const TimelineRow& r) { return std::to_string(r.heroLevel); }},
      {"tasks collected", [](const TimelineRow& r) { return std::to_string(r.tasks); }},
  };
  for (const auto& [label, show] : figures) {
    ends += std::string("<tr><td>") + label + "</td>";
    for (const auto& [name, run] : runs) ends += "<td>" + (run.timeline.empty() ? std::string("-") : show(run.timeline.back())) + "</td>";
    ends += "</tr>\n";
  }
  ends += "</table>\n";

  // Gold earned so far, run over run, on logarithmic axes.
  const double W = 960, L = 70, R = 30, w = W - L - R, T = 10, h = 300, H = T + h + 40;
  // These starting values keep both axes at least a decade long, even when every run is empty.
  double end = 50, top = 10;
  for (const auto& [name, run] : runs)
    if (!run.timeline.empty()) {
      end = std::max(end, run.timeline.back().t);
      // Earnings are running totals, so the last row holds the run's highest value.
      top = std::max(top, run.timeline.back().TotalEarned());
    }
  // All runs share one time axis as long as the longest of them, so equal positions mean equal
  // game time.
  const LogAxis x{5, end, L, L + w};
  const LogAxis y = ValueAxis(1, top, T + h, T);
  std::string chart = SvgOpen(W, H) + Frame(L, T, w, h) + TimeMarks(x, T, T + h) + ValueMarks(y, L, L + w, true, "#555", true);
  for (std::size_t i = 0; i < runs.size(); ++i)
    chart += Line(runs[i].second.timeline, x, y, [](const TimelineRow& r) { return r.TotalEarned(); }, colour(i));
  chart += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\" fill=\"#555\">game time (logarithmic)</text>\n</svg>\n",
                       L + w / 2, H - 6);

  // Place 6, the colour key, is the last argument although it appears above the chart in place 3.
  return fmt::format(R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Tidy Town runs compared</title>
{0}</head><body>
<h1>Tidy Town runs compared</h1>
<div class="sub">{1} runs; times are game time, and each later run's difference from the first is shown beside it.</div>
<h2>Milestones</h2>
{2}
<h2>Gold earned so far</h2>
{6}{3}
{4}
<h2>At the end</h2>
{5}
</body></html>
)",
                     kStyle, runs.size(), milestones, chart, shares, ends, [&] {
                       std::vector<std::pair<std::string, std::string>> entries;
                       for (std::size_t i = 0; i < runs.size(); ++i) entries.emplace_back(colour(i), Escape(runs[i].first));
                       return Key(entries);
                     }());
}

// Loads everything before it writes: the first directory that fails ends the call with Load's
// message, and an existing page stays untouched. The directory names serve as the runs' headings.
bool WriteComparison(const std::vector<std::string>& dirs, const std::string& outPath, std::string& error) {
  std::vector<std::pair<std::string, ReportData>> runs;
  for (const std::string& dir : dirs) {
    ReportData data;
    if (!RunReport::Load(dir, data, error)) return false;
    runs.emplace_back(dir, std::move(data));
  }
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(outPath).parent_path();
  // The error code is not examined here, because a directory that could not be made shows up as a
  // failed open, which the check after writing catches.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out << CompareHtml(runs);
  if (!out.good()) {
    error = "cannot write '" + outPath + "'";
    return false;
  }
  return true;
}

}  // namespace drive
