/*
 * Plays a parsed script against the running game. Step() takes the due actions in list order and
 * hands each to Run(), which picks the handler for its type and passes the work to the input
 * driver, the UI probe, the platform layer or a callback. Problems go through a shared failure
 * count and the log; a failed action does not stop the ones after it.
 */
#include "drive/ScriptRunner.h"

#include <fstream>
#include <sstream>

#include "drive/UiProbe.h"
#include "drive/WindowPixels.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/save_transfer.h"
#include "platform/log.h"

namespace drive {

namespace {
// Merges one lambda per action type into a single callable, so std::visit refuses to compile when
// an action type has no handler.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

// The input driver is held by reference and must outlive the runner; the script and the callbacks
// are moved in and owned.
ScriptRunner::ScriptRunner(ParsedScript script, InputDriver& input, ScreenshotFn screenshot, std::function<void()> quit,
                           std::function<void(bool hidden)> visibility)
    : script_(std::move(script)),
      input_(input),
      screenshot_(std::move(screenshot)),
      quit_(std::move(quit)),
      visibility_(std::move(visibility)) {}

// `error` may be null and is set only when the file cannot be opened. Syntax errors stay in the
// returned script's `errors` until the first Step().
ParsedScript ScriptRunner::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the script '" + path + "'";
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseInputScript(text.str());
}

void ScriptRunner::Fail(const ScriptAction& action, const std::string& what) {
  ++failures_;
  engine::log::Error("ScriptRunner: line " + std::to_string(action.line) + ": " + what);
}

// The loop stops at the first action that is not due, so an earlier time listed behind a later one
// waits for it. The 1e-9 absorbs rounding in the summed game time. next_ moves on before Run() is
// entered, so an action that fails is not tried again.
void ScriptRunner::Step(double now) {
  // Parse errors are counted once, on the first step, even if no action is due yet.
  if (!reportedParseErrors_) {
    reportedParseErrors_ = true;
    for (const std::string& e : script_.errors) {
      ++failures_;
      engine::log::Error("ScriptRunner: " + e);
    }
  }
  while (next_ < script_.actions.size() && script_.actions[next_].at <= now + 1e-9) Run(script_.actions[next_++]);
}

void ScriptRunner::Run(const ScriptAction& action) {
  std::visit(Overloaded{
                 [&](const TapAction& tap) {
                   // Looked up at the moment of the tap, so the path is matched against the UI as
                   // it stands after the earlier actions.
                   const auto element = UiProbe::Find(tap.path);
                   if (!element) {
                     Fail(action, "tap '" + tap.path + "': no active element has this path");
                     return;
                   }
                   if (const std::string why = UiProbe::WhyNotTappable(*element); !why.empty()) {
                     Fail(action, "tap '" + tap.path + "': " + why);
                     return;
                   }
                   input_.Tap(UiProbe::TapPoint(*element));
                 },
                 [&](const DragAction& d) {
                   input_.Drag(WindowToScreen({d.x1, d.y1}), WindowToScreen({d.x2, d.y2}), d.seconds);
                 },
                 [&](const KeyAction& k) { input_.HoldKey(k.key, k.seconds); },
                 [&](const WheelAction& w) {
                   // Without a point, the middle of the window.
                   const float x = w.x >= 0 ? w.x : engine::Screen::windowWidth() * 0.5f;
                   // Each axis falls back by itself: x = -1 with y = 200 scrolls at mid-width, 200
                   // pixels along y.
                   const float y = w.y >= 0 ? w.y : engine::Screen::windowHeight() * 0.5f;
                   input_.Wheel(WindowToScreen({x, y}), w.steps);
                 },
                 [&](const DumpAction& d) {
                   if (!UiProbe::WriteDump(d.path)) Fail(action, "dump '" + d.path + "' could not be written");
                 },
                 [&](const ScreenshotAction& s) {
                   // Only a warning, so a script with screenshots can still pass in a headless
                   // run.
                   if (!screenshot_) {
                     engine::log::Warning("ScriptRunner: line " + std::to_string(action.line) + ": screenshot '" +
                                          s.path + "' skipped: nothing is drawn in a headless run");
                     return;
                   }
                   if (!screenshot_(s.path)) Fail(action, "screenshot '" + s.path + "' could not be written");
                 },
                 [&](const AppAction& app) {
                   if (visibility_) visibility_(app.hidden);
                 },
                 [&](const ClockAction& c) { engine::Clock::SetOffsetSeconds(engine::Clock::OffsetSeconds() + c.seconds); },
                 [&](const DropAction& d) { engine::SaveTransfer::OfferFile(d.path); },
                 [&](const QuitAction&) {
                   // Step() does not look at the quit request: if the callback returns, other
                   // actions already due still run in the same call.
                   if (quit_) quit_();
                 },
             },
             action.what);
}

}  // namespace drive
