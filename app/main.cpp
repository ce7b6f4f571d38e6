// The tidytown executable: command line, backend choice, the loop.
#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <string>

#include "boot/GameApp.h"
#include "boot/GameStateMgr.h"
#include "core/IFormService.h"
#include "core/events/EventManager.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/desktop.h"
#include "platform/headless.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"

namespace {

struct CommandLine {
  bool headless = false;
  std::uint64_t frames = 0;
  double seconds = 0;
  double dt = 1.0 / 60.0;
  std::string save;
  std::string assets;
  std::uint64_t seed = 0;
  double clockOffset = 0;
  bool verbose = false;
  std::string screenshot;
  std::string ads = "watch";
  double adSeconds = 1.0;
  bool debugOverlay = false;
  std::string scene = "Town";
  int msaa = -1;  // -1: 4x, dropped when frames are slow
};

// A scene by its name under assets/Scenes ("Town", "CutDemo"); letters, digits and '_' only, so a
// name can never reach outside that folder.
bool ValidSceneName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Opens the developer overlay once the game is in play; it then stays open over every screen.
EventAction<> ShowDebugOverlayInPlay(bool wanted) {
  EventAction<> action;
  if (!wanted) return action;
  action = [] {
    if (K537_Game::GameStateMgr::Instance().CurState() != K537_Game::GameState::Battle) return;
    if (IFormService* forms = IFormService::Current()) forms->ShowForm("UIFPS", {});
  };
  EventManager::Instance().RegisterEvent(EventEnum::GameStateChange, action);
  return action;
}

std::string StateWalkText(const std::vector<K537_Game::GameState>& walk) {
  std::string s;
  for (auto st : walk) s += (s.empty() ? "" : " -> ") + engine::EnumName(st);
  return s.empty() ? "(none)" : s;
}

int RunHeadless(const CommandLine& cl, const K537_Game::GameOptions& options) {
  engine::HeadlessBackend backend(cl.dt);
  K537_Game::GameApp game(options, &backend);
  const EventAction<> overlay = ShowDebugOverlayInPlay(cl.debugOverlay);
  // Without a limit a headless run would never end: two seconds reach the play state with room to spare.
  std::uint64_t frames = cl.frames;
  double seconds = cl.seconds;
  if (!frames && seconds <= 0) seconds = 2;
  std::uint64_t ran = game.loop().Run(frames, seconds);
  auto& states = K537_Game::GameStateMgr::Instance();
  std::printf("frames: %llu (%.3f s of game time at dt %.5f)\n", static_cast<unsigned long long>(ran),
              engine::Time::time(), cl.dt);
  std::printf("state walk: %s\n", StateWalkText(game.stateWalk()).c_str());
  std::printf("state: %s (previous %s)\n", engine::EnumName(states.CurState()).c_str(),
              engine::EnumName(states.PreState()).c_str());
  std::printf("boot time: %.3f ms\n", states.BootSeconds() * 1000.0);
  return 0;
}

int RunDesktop(const CommandLine& cl, const K537_Game::GameOptions& options) {
  K537_Game::GameApp game(options, nullptr);
  const EventAction<> overlay = ShowDebugOverlayInPlay(cl.debugOverlay);
  engine::DesktopOptions desktop;
  if (cl.msaa >= 0) {
    desktop.msaaSamples = cl.msaa;
    desktop.adaptiveMsaa = false;
  }
  desktop.screenshotPath = cl.screenshot;
  desktop.frames = int(cl.frames);
  if (!cl.screenshot.empty() && cl.frames == 0) desktop.frames = 60;
  std::string error;
  std::unique_ptr<engine::DesktopBackend> backend = engine::CreateDesktopBackend(game.scene(), desktop, &error);
  if (!backend) {
    std::fprintf(stderr, "tidytown: cannot open a window: %s (use --headless to run without one)\n", error.c_str());
    return 1;
  }
  if (auto device = engine::CreateMixerAudioDevice()) engine::Audio::SetDevice(std::move(device));
  game.loop().SetBackend(backend.get());
  game.loop().Run(cl.screenshot.empty() ? cl.frames : 0, cl.seconds);
  game.loop().SetBackend(nullptr);
  if (!cl.screenshot.empty()) std::printf("screenshot: %s (%s)\n", cl.screenshot.c_str(), backend->RendererName().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Tidy Town: clear the town's rubbish, earn gold, unlock the next street."};
  CommandLine cl;
  app.add_flag("--headless", cl.headless, "Run without a window at a fixed time step (tests, simulation)");
  app.add_option("--frames", cl.frames, "Stop after this many frames");
  app.add_option("--seconds", cl.seconds, "Stop after this many seconds of real frame time");
  app.add_option("--dt", cl.dt, "Fixed time step of the headless run, in seconds")->check(CLI::PositiveNumber);
  app.add_option("--save", cl.save, "Preference store file (default: $XDG_DATA_HOME/tidytown/prefs.sqlite3)");
  app.add_option("--assets", cl.assets, "Folder the assets load from (default: beside the executable)");
  app.add_option("--seed", cl.seed, "Seed of the random engine, for replayable runs");
  app.add_option("--clock-offset", cl.clockOffset, "Shift the local wall clock by this many seconds");
  app.add_flag("--verbose", cl.verbose, "Show info-level log lines");
  app.add_flag("--debug-overlay", cl.debugOverlay, "Show the developer overlay (frame rate, developer buttons)");
  app.add_option("--screenshot", cl.screenshot, "Render, write a PNG to this path after --frames frames, and exit");
  app.add_option("--ads", cl.ads,
                 "Simulated advertisements: watch (ready, watched to the end), close (closed early), "
                 "fail (fail while showing), none (never ready)")
      ->check([](const std::string& v) {
        return engine::Ads::ParseMode(v) ? std::string() : "expected watch, close, fail or none";
      });
  app.add_option("--ad-seconds", cl.adSeconds, "How long a simulated rewarded advertisement plays, in seconds")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--scene", cl.scene, "Scene to open from assets/Scenes (Town, CutDemo)")
      ->check([](const std::string& v) { return ValidSceneName(v) ? std::string() : "expected a scene name such as Town"; });
  app.add_option("--msaa", cl.msaa, "Anti-aliasing samples for the whole run: 0 (off) or 4; default 4, dropped when slow")
      ->check(CLI::IsMember({0, 4}));
  CLI11_PARSE(app, argc, argv);

  engine::log::SetVerbose(cl.verbose);
  engine::Ads::SetMode(engine::Ads::ParseMode(cl.ads).value_or(engine::AdsMode::Watch));
  engine::Ads::SetWatchSeconds(cl.adSeconds);
  K537_Game::GameOptions options;
  options.savePath = cl.save;
  options.assetsDir = cl.assets;
  if (app.count("--seed")) options.seed = cl.seed;
  if (app.count("--clock-offset")) options.clockOffsetSeconds = cl.clockOffset;
  options.logFile = engine::PrefsStore::DataFolder() + "/tidytown.log";
  options.scenePath = "Scenes/" + cl.scene;
  // Only the town is played; any other scene (the cutter's demo) is opened as it stands.
  options.bootGame = cl.scene == "Town";

  if (cl.headless) return RunHeadless(cl, options);

  return RunDesktop(cl, options);
}
