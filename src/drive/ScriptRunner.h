#pragma once
// Runs an input script (InputScript.h) against the running game: each action at its game time, its
// input through the InputDriver. A tap on an element that is missing, covered, disabled or off screen
// logs an error naming the element and why; so does every line that could not be read, and failed()
// then tells the caller to end the run with an error.
#include <functional>
#include <string>

#include "drive/InputDriver.h"
#include "drive/InputScript.h"

namespace drive {

class ScriptRunner {
 public:
  // Writes a picture of the last frame; nullptr where nothing is drawn (headless).
  using ScreenshotFn = std::function<bool(const std::string& path)>;

  // `visibility` sends the app to the background (true) and back (false), as a device does.
  ScriptRunner(ParsedScript script, InputDriver& input, ScreenshotFn screenshot, std::function<void()> quit,
               std::function<void(bool hidden)> visibility = nullptr);

  // Loads and parses a script file; unreadable lines are reported when the run starts.
  static ParsedScript Load(const std::string& path, std::string* error);

  // Once per frame: runs the actions due by `now` (game seconds).
  void Step(double now);
  bool done() const { return next_ >= script_.actions.size(); }
  bool failed() const { return failures_ > 0; }
  int failures() const { return failures_; }

 private:
  void Run(const ScriptAction& action);
  void Fail(const ScriptAction& action, const std::string& what);

  ParsedScript script_;
  InputDriver& input_;
  ScreenshotFn screenshot_;
  std::function<void()> quit_;
  std::function<void(bool)> visibility_;
  std::size_t next_ = 0;
  int failures_ = 0;
  bool reportedParseErrors_ = false;
};

}  // namespace drive
