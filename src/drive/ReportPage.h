#pragma once
// The report's pages, drawn as self-contained HTML with inline SVG (nothing is fetched):
//   ReportHtml   one run: gold, income, production and sales per second on a logarithmic time axis
//                with every milestone labelled, the production rate against the sales, the share of
//                each source in the gold earned over time, and the tables of shares per stage and of
//                milestones
//   CompareHtml  several runs side by side: their milestones, their gold by source per stage, their
//                end figures and their earnings over time
#include <string>
#include <utility>
#include <vector>

#include "drive/RunReport.h"

namespace drive {

std::string ReportHtml(const ReportData& run);
// Each run with the name it is shown under (its folder).
std::string CompareHtml(const std::vector<std::pair<std::string, ReportData>>& runs);
// Reads the report folders and writes their comparison to `outPath`; false with `error` set when a
// folder cannot be read or the page cannot be written.
bool WriteComparison(const std::vector<std::string>& dirs, const std::string& outPath, std::string& error);

}  // namespace drive
