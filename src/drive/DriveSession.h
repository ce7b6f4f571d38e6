#pragma once
// Drives and watches a running game from outside, as the command line asks: an input script, the
// autoplay bot, the run report and the UI dump at the end. They hang off the frame loop's input
// phase: the script and the bot queue their input there, and it reaches the game the next frame
// exactly as a device's would.
#include <memory>
#include <string>

#include "drive/AutoplayBot.h"
#include "drive/InputDriver.h"
#include "drive/RunReport.h"
#include "drive/ScriptRunner.h"
#include "platform/loop.h"

namespace drive {

struct DriveOptions {
  bool autoplay = false;
  std::string scriptPath;  // empty: none
  std::string reportDir;   // empty: no report
  std::string dumpUiPath;  // empty: no dump at the end
};

class DriveSession {
 public:
  // False from ok() (with an error line) when the script cannot be read.
  DriveSession(engine::FrameLoop& loop, const DriveOptions& options, ScriptRunner::ScreenshotFn screenshot);
  ~DriveSession();
  DriveSession(const DriveSession&) = delete;
  DriveSession& operator=(const DriveSession&) = delete;

  bool ok() const { return ok_; }
  bool hasScript() const { return script_ != nullptr; }
  bool scriptDone() const { return !script_ || script_->done(); }
  // The script asked the run to end.
  bool quitRequested() const { return quitRequested_; }
  // Writes the dump and the report; the run's exit code (1 when a script action failed).
  int Finish();

  RunReport* report() { return report_.get(); }
  AutoplayBot* bot() { return bot_.get(); }

 private:
  void Frame();
  engine::FrameLoop& loop_;
  DriveOptions options_;
  InputDriver input_;
  std::unique_ptr<ScriptRunner> script_;
  std::unique_ptr<AutoplayBot> bot_;
  std::unique_ptr<RunReport> report_;
  engine::FrameLoop::HookId hook_ = 0;
  bool ok_ = true;
  bool finished_ = false;
  bool quitRequested_ = false;
};

}  // namespace drive
