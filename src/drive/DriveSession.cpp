/*
 * Wires a run's optional script, bot and report to the frame loop's input phase. Each frame
 * releases gestures queued earlier, lets the script and then the bot add more through the one
 * shared driver, and steps the report last. Finish writes the dump and the report once, whether
 * the owner or the destructor gets there first.
 */
#include "drive/DriveSession.h"

#include "drive/UiProbe.h"
#include "platform/log.h"

namespace drive {

DriveSession::DriveSession(engine::FrameLoop& loop, const DriveOptions& options, ScriptRunner::ScreenshotFn screenshot)
    : loop_(loop), options_(options) {
  if (!options.scriptPath.empty()) {
    std::string error;
    ParsedScript script = ScriptRunner::Load(options.scriptPath, &error);
    if (!error.empty()) {
      engine::log::Error("DriveSession: " + error);
      ok_ = false;
    } else {
      script_ = std::make_unique<ScriptRunner>(
          std::move(script), input_, std::move(screenshot),
          [this, &loop] {
            quitRequested_ = true;
            loop.RequestQuit();
          },
          [&loop](bool hidden) { loop.scene().BroadcastApplicationPause(hidden); });
    }
  }
  if (options.autoplay) bot_ = std::make_unique<AutoplayBot>(loop.scene(), input_);
  if (!options.reportDir.empty()) report_ = std::make_unique<RunReport>();
  // Hooked last, once script, bot and report are settled, since Frame tests those pointers.
  hook_ = loop_.AddPhaseHook(engine::Phase::Input, [this] { Frame(); });
}

DriveSession::~DriveSession() {
  // The hook captures this, so it goes before the members do.
  loop_.RemovePhaseHook(hook_);
  Finish();
}

void DriveSession::Frame() {
  const double now = engine::Time::unscaledTime();
  // Queued gestures first: what the script and the bot add now starts in a later frame, after the
  // release of a held finger they may have just injected.
  input_.Step(now);
  if (script_) script_->Step(now);
  if (bot_) bot_->Step(now);
  if (report_) report_->Step(engine::Time::time());
}

int DriveSession::Finish() {
  if (!finished_) {
    finished_ = true;
    if (!options_.dumpUiPath.empty() && !UiProbe::WriteDump(options_.dumpUiPath)) ok_ = false;
    if (report_) {
      report_->End(engine::Time::time());
      if (!report_->Finish(options_.reportDir)) ok_ = false;
    }
    if (script_ && script_->failed())
      engine::log::Error("DriveSession: " + std::to_string(script_->failures()) + " script action(s) failed");
  }
  // Recomputed on every call, so a second Finish writes nothing but still returns the run's code.
  return ok_ && !(script_ && script_->failed()) ? 0 : 1;
}

}  // namespace drive
