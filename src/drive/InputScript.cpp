/*
 * Turns script text into actions sorted by time, plus a list of messages for lines it could not
 * read. ParseInputScript splits the text and parses each line as JSON, ParseLine checks the fields
 * and picks the action, and KeyByName resolves key names. A bad line costs only itself: its error
 * is recorded and reading goes on, so one pass finds them all.
 */
#include "drive/InputScript.h"

#include <cmath>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <sstream>

namespace drive {

// Case is ignored. A single letter or digit is cast straight to a key code, which relies on those
// codes being the lower-case ASCII values: "W" becomes 'w'. Longer names go through the table,
// where "esc" and "enter" are second names for escape and return.
std::optional<engine::KeyCode> KeyByName(const std::string& raw) {
  std::string name = raw;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) return engine::KeyCode(name[0]);
  using K = engine::KeyCode;
  static const std::pair<const char*, K> kNames[] = {
      {"left", K::Left},     {"right", K::Right},       {"up", K::Up},          {"down", K::Down},
      {"escape", K::Escape}, {"esc", K::Escape},         {"space", K::Space},    {"return", K::Return},
      {"enter", K::Return},  {"tab", K::Tab},            {"backspace", K::Backspace}, {"shift", K::LeftShift},
      {"ctrl", K::LeftControl}, {"delete", K::Delete},
  };
  for (const auto& [n, k] : kNames)
    if (name == n) return k;
  return std::nullopt;
}

namespace {

// Returns the action, or nothing with error filled in. The action keys are tried in a fixed order
// and the first one present wins, so a line with both "tap" and "drag" is a tap. Other unknown
// fields are ignored.
std::optional<ScriptAction> ParseLine(const nlohmann::json& j, int line, std::string& error) {
  if (!j.is_object()) {
    error = "expected a JSON object";
    return std::nullopt;
  }
  ScriptAction a;
  a.line = line;
  // A line without "at" keeps time 0 and so sorts to the front of the script.
  if (j.contains("at")) {
    if (!j["at"].is_number() || j["at"].get<double>() < 0) {
      error = "\"at\" must be a number of seconds, 0 or more";
      return std::nullopt;
    }
    a.at = j["at"].get<double>();
  }
  // -1 stands for a duration that is missing or not a number, which lets each action pick its own
  // default: 0.3 for a drag, 0.1 for a key. A negative duration in the script becomes 0, which
  // still counts as given.
  const double seconds = j.contains("seconds") && j["seconds"].is_number() ? std::max(0.0, j["seconds"].get<double>()) : -1;
  if (j.contains("tap")) {
    if (!j["tap"].is_string() || j["tap"].get<std::string>().empty()) {
      error = "\"tap\" must name a UI path";
      return std::nullopt;
    }
    a.what = TapAction{j["tap"].get<std::string>()};
  } else if (j.contains("drag")) {
    const auto& d = j["drag"];
    if (!d.is_array() || d.size() != 4 || !std::all_of(d.begin(), d.end(), [](const auto& v) { return v.is_number(); })) {
      error = "\"drag\" must be [x1, y1, x2, y2] in window pixels";
      return std::nullopt;
    }
    a.what = DragAction{d[0].get<float>(), d[1].get<float>(), d[2].get<float>(), d[3].get<float>(),
                        seconds < 0 ? 0.3 : seconds};
  } else if (j.contains("key")) {
    const auto key = j["key"].is_string() ? KeyByName(j["key"].get<std::string>()) : std::nullopt;
    if (!key) {
      error = "\"key\" must be a letter, a digit or a key name (left, right, up, down, escape, space, ...)";
      return std::nullopt;
    }
    a.what = KeyAction{*key, j["key"].get<std::string>(), seconds < 0 ? 0.1 : seconds};
  } else if (j.contains("wheel")) {
    if (!j["wheel"].is_number()) {
      error = "\"wheel\" must be a number of steps (negative: towards the player)";
      return std::nullopt;
    }
    // A coordinate left out is passed on as -1.
    const float x = j.contains("x") && j["x"].is_number() ? j["x"].get<float>() : -1;
    const float y = j.contains("y") && j["y"].is_number() ? j["y"].get<float>() : -1;
    a.what = WheelAction{j["wheel"].get<float>(), x, y};
  } else if (j.contains("dump")) {
    if (!j["dump"].is_string() || j["dump"].get<std::string>().empty()) {
      error = "\"dump\" must name a file";
      return std::nullopt;
    }
    a.what = DumpAction{j["dump"].get<std::string>()};
  } else if (j.contains("screenshot")) {
    if (!j["screenshot"].is_string() || j["screenshot"].get<std::string>().empty()) {
      error = "\"screenshot\" must name a file";
      return std::nullopt;
    }
    a.what = ScreenshotAction{j["screenshot"].get<std::string>()};
  } else if (j.contains("app")) {
    const std::string state = j["app"].is_string() ? j["app"].get<std::string>() : "";
    if (state != "hide" && state != "show") {
      error = "\"app\" must be \"hide\" or \"show\"";
      return std::nullopt;
    }
    a.what = AppAction{state == "hide"};
  } else if (j.contains("clock")) {
    if (!j["clock"].is_number() || !std::isfinite(j["clock"].get<double>())) {
      error = "\"clock\" must be a number of seconds to move the wall clock by";
      return std::nullopt;
    }
    a.what = ClockAction{j["clock"].get<double>()};
  } else if (j.contains("drop")) {
    if (!j["drop"].is_string() || j["drop"].get<std::string>().empty()) {
      error = "\"drop\" must name a file";
      return std::nullopt;
    }
    a.what = DropAction{j["drop"].get<std::string>()};
  } else if (j.contains("quit")) {
    a.what = QuitAction{};
  } else {
    error = "no action (tap, drag, key, wheel, dump, screenshot, app, clock, drop or quit)";
    return std::nullopt;
  }
  return a;
}

}  // namespace

ParsedScript ParseInputScript(const std::string& text) {
  ParsedScript out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines and remarks are skipped, so messages name the line as an editor
    // shows it.
    ++number;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    // With exceptions switched off, malformed text comes back as a discarded value instead of
    // throwing.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    std::string error;
    if (j.is_discarded()) {
      error = "not valid JSON";
    } else if (auto action = ParseLine(j, number, error)) {
      out.actions.push_back(std::move(*action));
      continue;
    }
    out.errors.push_back("line " + std::to_string(number) + ": " + error);
  }
  // The sort must be stable: actions with equal times keep their file order.
  std::stable_sort(out.actions.begin(), out.actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.at < b.at; });
  return out;
}

}  // namespace drive
