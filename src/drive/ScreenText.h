#pragma once
// Figures read back from the texts the screen shows, as a player reads them: "329.8K" gold, a price
// "<sprite name=\"Gold\">90", a bag "26/81", a countdown "00:02:36". Display rounding is kept: the
// bot knows what a player knows, no more.
#include <optional>
#include <string_view>
#include <utility>

namespace drive {

// The first amount in the text, with its unit (K, M, B, T, then aa, ab, ... for each further
// thousandfold); inline tags such as sprites are skipped. None when the text holds no number.
std::optional<double> ScreenAmount(std::string_view text);
// "26/81" -> {26, 81}.
std::optional<std::pair<int, int>> ScreenFraction(std::string_view text);
// "01:02:03" or "02:03" -> seconds.
std::optional<double> ScreenDuration(std::string_view text);

}  // namespace drive
