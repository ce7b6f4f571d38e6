// The tidytown executable: command line, backend choice, the loop.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "boot/GameApp.h"
#include "boot/GameStateMgr.h"
#include "core/IFormService.h"
#include "core/events/EventManager.h"
#include "drive/DriveSession.h"
#include "drive/ReportPage.h"
#include "drive/UiProbe.h"
#include "platform/ads.h"
#include "platform/app_restart.h"
#include "platform/camera.h"
#include "platform/audio.h"
#include "platform/desktop.h"
#include "platform/headless.h"
#include "platform/loop.h"
#include "platform/log.h"
#include "platform/page.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/save_transfer.h"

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
  std::string size = "450x800";
  int width = 450, height = 800;
  drive::DriveOptions drive;
  std::string scene = "Town";
  int msaa = -1;  // -1: 4x, dropped when frames are slow
  std::string safeArea;  // "T,R,B,L" in window pixels
  engine::ScreenInsets insets;
  std::string importPath;
  std::vector<std::string> compareReports;
  std::string compareOut = "compare.html";
};

// "47,0,34,0" -> top 47, right 0, bottom 34, left 0; false for anything else.
bool ParseInsets(const std::string& text, engine::ScreenInsets& out) {
  float v[4];
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t end = i < 3 ? text.find(',', start) : text.size();
    if (end == std::string::npos) return false;
    try {
      std::size_t used = 0;
      const std::string part = text.substr(start, end - start);
      v[i] = std::stof(part, &used);
      if (used != part.size() || !(v[i] >= 0 && v[i] <= 4096)) return false;
    } catch (const std::exception&) {
      return false;
    }
    start = end + 1;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// A save named on the command line replaces the player's before the game reads it, checked as a
// file dropped on the window is; a refused one leaves the save alone and the run ends with 1.
bool ImportAtStart(const std::string& path, const K537_Game::GameOptions& options) {
  engine::PrefsStore& store = engine::PrefsStore::Instance();
  store.Open(options.savePath.empty() ? engine::PrefsStore::DefaultPath() : options.savePath);
  bool imported = false;
  if (store.InUse()) {
    std::fprintf(stderr, "tidytown: the save is in use by another running game; nothing imported\n");
  } else {
    engine::SaveTransfer::SetFileHandler([&](std::vector<std::uint8_t> bytes, std::string) {
      std::string why;
      imported = store.Import(bytes, &why);
      if (!imported) std::fprintf(stderr, "tidytown: '%s' cannot be imported: %s; the save is kept as it was\n", path.c_str(), why.c_str());
    });
    engine::SaveTransfer::OfferFile(path);
    engine::SaveTransfer::SetFileHandler(nullptr);
  }
  store.Close();
  if (imported) std::printf("imported: %s\n", path.c_str());
  return imported;
}

// "450x800" -> 450, 800; false for anything else.
bool ParseSize(const std::string& text, int& w, int& h) {
  // Splits at the first x only, so 450x800x2 is refused: stoi reads 800 from the second part and
  // stops after 3 of its 5 characters.
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  try {
    std::size_t used = 0;
    w = std::stoi(text.substr(0, x), &used);
    // stoi stops quietly at the first character it cannot use, so 45ax800 would pass as 45 without
    // this test: 2 characters used, x at 3.
    if (used != x) return false;
    h = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1) return false;
  } catch (const std::exception&) {
    // stoi throws on an empty part, as in x800, and on a number too large for int.
    return false;
  }
  // The range also drops zero and negative sizes, which stoi accepts. w and h are already
  // overwritten when this fails, so a caller may use them only after true.
  return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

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
    // The event does not say which state was entered, so the current one is asked each time; only
    // Battle opens the form.
    if (K537_Game::GameStateMgr::Instance().CurState() != K537_Game::GameState::Battle) return;
    if (IFormService* forms = IFormService::Current()) forms->ShowForm("UIFPS", {});
  };
  EventManager::Instance().RegisterEvent(EventEnum::GameStateChange, action);
  return action;
}

// Joins the names in order, with the arrow put in only once there is text before it: two states
// give A -> B, and one gives just its name.
std::string StateWalkText(const std::vector<K537_Game::GameState>& walk) {
  std::string s;
  for (auto st : walk) s += (s.empty() ? "" : " -> ") + engine::EnumName(st);
  return s.empty() ? "(none)" : s;
}

// Tells the user which file is in use and returns 1, which both runs pass on as the exit code. An
// empty savePath stands for the default store, so that path is looked up for the message.
int SaveInUse(const K537_Game::GameOptions& options) {
  const std::string path = options.savePath.empty() ? engine::PrefsStore::DefaultPath() : options.savePath;
  std::fprintf(stderr, "tidytown: the save '%s' is in use by another running game; close that one first\n",
               path.c_str());
  return 1;
}

// What a run holds while its frames go. The browser gets control back between frames, so a run
// cannot live on main's stack there: it is made on the heap and ends in its `done` callback, which the
// desktop's loop calls before RunThen returns and the page's calls when the run is over.
struct HeadlessRun {
  engine::HeadlessBackend backend;
  K537_Game::GameApp game;
  EventAction<> overlay;
  drive::DriveSession drive;
  HeadlessRun(const CommandLine& cl, const K537_Game::GameOptions& options)
      : backend(cl.dt), game(options, &backend), drive(game.loop(), cl.drive, nullptr) {}
};

void PrintHeadlessSummary(std::uint64_t ran, const CommandLine& cl, const K537_Game::GameApp& game) {
  auto& states = K537_Game::GameStateMgr::Instance();
  std::printf("frames: %llu (%.3f s of game time at dt %.5f)\n", static_cast<unsigned long long>(ran),
              engine::Time::time(), cl.dt);
  std::printf("state walk: %s\n", StateWalkText(game.stateWalk()).c_str());
  std::printf("state: %s (previous %s)\n", engine::EnumName(states.CurState()).c_str(),
              engine::EnumName(states.PreState()).c_str());
  std::printf("boot time: %.3f ms\n", states.BootSeconds() * 1000.0);
}

// Calls `finish(code)` when the run is over (before returning, except in the browser).
void RunHeadless(const CommandLine& cl, K537_Game::GameOptions options, std::function<void(int)> finish) {
  // A fixed step runs far faster than real time; every clock of the run keeps pace with its frames.
  options.clockFollowsFrames = true;
  // Layout and hit testing need no picture: the headless screen has the size a window would.
  engine::Screen::SetWindowSize(cl.width, cl.height);
  engine::Screen::SetSafeAreaInsets(cl.insets);
  auto run = std::make_shared<std::unique_ptr<HeadlessRun>>(std::make_unique<HeadlessRun>(cl, options));
  HeadlessRun& r = **run;
  if (r.game.SaveInUse()) return finish(SaveInUse(options));
  if (r.game.SceneMissing()) return finish(1);
  r.overlay = ShowDebugOverlayInPlay(cl.debugOverlay);
  if (!r.drive.ok()) return finish(1);
  std::uint64_t frames = cl.frames;
  double seconds = cl.seconds;
  const bool toScriptEnd = !frames && seconds <= 0 && r.drive.hasScript();
  // Without a limit a headless run would never end: two seconds reach the play state with room to spare.
  if (!toScriptEnd && !frames && seconds <= 0) seconds = 2;
  auto end = [run, cl, finish](std::uint64_t ran) {
    HeadlessRun& r = **run;
    PrintHeadlessSummary(ran, cl, r.game);
    const int code = r.drive.Finish();
    run->reset();
    finish(code);
  };
  if (!toScriptEnd) return r.game.loop().RunThen(frames, seconds, end);
  // A script without a limit runs to its last action, and a moment more for that action's input.
  const auto scriptEnd = r.game.loop().AddPhaseHook(engine::Phase::Commit, [&r] {
    if (r.drive.scriptDone()) r.game.loop().RequestQuit();
  });
  r.game.loop().RunThen(0, 0, [run, cl, end, scriptEnd](std::uint64_t ran) {
    HeadlessRun& r = **run;
    r.game.loop().RemovePhaseHook(scriptEnd);
    if (r.drive.quitRequested()) return end(ran);
    r.game.loop().RunThen(std::uint64_t(std::ceil(0.5 / cl.dt)), 0,
                          [ran, end](std::uint64_t more) { end(ran + more); });
  });
}

struct DrawnRun {
  K537_Game::GameApp game;
  EventAction<> overlay;
  std::unique_ptr<engine::DesktopBackend> backend;
  std::unique_ptr<drive::DriveSession> drive;
  explicit DrawnRun(const K537_Game::GameOptions& options) : game(options, nullptr) {}
  ~DrawnRun() {
    drive.reset();
    game.loop().SetBackend(nullptr);
  }
};

void RunDrawn(const CommandLine& cl, const K537_Game::GameOptions& options, std::function<void(int)> finish) {
  auto run = std::make_shared<std::unique_ptr<DrawnRun>>(std::make_unique<DrawnRun>(options));
  DrawnRun& r = **run;
  if (r.game.SaveInUse()) return finish(SaveInUse(options));
  if (r.game.SceneMissing()) return finish(1);
  r.overlay = ShowDebugOverlayInPlay(cl.debugOverlay);
  engine::DesktopOptions desktop;
  desktop.width = cl.width;
  desktop.height = cl.height;
  if (cl.msaa >= 0) {
    desktop.msaaSamples = cl.msaa;
    desktop.adaptiveMsaa = false;
  }
  desktop.screenshotPath = cl.screenshot;
  desktop.frames = int(cl.frames);
  if (!cl.screenshot.empty() && cl.frames == 0) desktop.frames = 60;
  std::string error;
  r.backend = engine::CreateDesktopBackend(r.game.scene(), desktop, &error);
  if (!r.backend) {
    std::fprintf(stderr, "tidytown: cannot open a window: %s (use --headless to run without one)\n", error.c_str());
    return finish(1);
  }
  // A desktop window has no notch: insets only where the command line asks for them (trying a phone's shape).
  engine::Screen::SetSafeAreaInsets(cl.insets);
  r.game.loop().SetBackend(r.backend.get());
  // The sound card opens once the first frame is on screen: nothing in that frame makes a sound, and
  // opening it (or finding there is none) takes a while.
  const std::uint64_t firstFrame = engine::Time::frameCount() + 1;
  auto openAudio = std::make_shared<engine::FrameLoop::HookId>(0);
  *openAudio = r.game.loop().AddPhaseHook(engine::Phase::Input, [&r, openAudio, firstFrame] {
    if (engine::Time::frameCount() <= firstFrame) return;
    r.game.loop().RemovePhaseHook(*openAudio);
    if (auto device = engine::CreateMixerAudioDevice()) engine::Audio::SetDevice(std::move(device));
  });
  engine::DesktopBackend* window = r.backend.get();
  r.drive = std::make_unique<drive::DriveSession>(
      r.game.loop(), cl.drive, [window](const std::string& path) { return window->SaveScreenshot(path); });
  if (!r.drive->ok()) return finish(1);
  std::weak_ptr<std::unique_ptr<DrawnRun>> watched = run;
  engine::page::Expose("tidyStateWalk", [watched] {
    auto held = watched.lock();
    return held && *held ? StateWalkText((*held)->game.stateWalk()) : std::string();
  });
  r.game.loop().RunThen(cl.screenshot.empty() ? cl.frames : 0, cl.seconds, [run, cl, finish](std::uint64_t) {
    DrawnRun& r = **run;
    const int code = r.drive->Finish();
    const std::string renderer = r.backend->RendererName();
    run->reset();
    if (!cl.screenshot.empty()) std::printf("screenshot: %s (%s)\n", cl.screenshot.c_str(), renderer.c_str());
    finish(code);
  });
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
  app.add_option("--size", cl.size, "Window size, and the layout size of a headless run, as WxH (default 450x800)")
      ->check([](const std::string& v) {
        int w = 0, h = 0;
        return ParseSize(v, w, h) ? std::string() : "expected WxH, for example 450x800";
      });
  app.add_flag("--autoplay", cl.drive.autoplay,
               "Let the bot play: it steers the hero and presses buttons as a player would");
  app.add_option("--script", cl.drive.scriptPath,
                 "Play the input actions of this file (one JSON object per line, see the README)");
  app.add_option("--report", cl.drive.reportDir,
                 "Write milestones.json, timeline.csv and report.html of the run into this folder");
  app.add_option("--dump-ui", cl.drive.dumpUiPath, "Write every UI element's rectangle, text and state here at exit");
  app.add_option("--scene", cl.scene, "Scene to open from assets/Scenes (Town, CutDemo)")
      ->check([](const std::string& v) { return ValidSceneName(v) ? std::string() : "expected a scene name such as Town"; });
  app.add_option("--msaa", cl.msaa, "Anti-aliasing samples for the whole run: 0 (off) or 4; default 4, dropped when slow")
      ->check(CLI::IsMember({0, 4}));
  app.add_option("--safe-area", cl.safeArea,
                 "Window edges a phone would cover (notch, home bar), as T,R,B,L in window pixels; the screens keep clear of them")
      ->check([](const std::string& v) {
        engine::ScreenInsets insets;
        return ParseInsets(v, insets) ? std::string() : "expected T,R,B,L, for example 47,0,34,0";
      });
  app.add_option("--import", cl.importPath,
                 "Replace the save with this exported save file (checked first; a bad file changes nothing), then play");
  app.add_option("--compare-reports", cl.compareReports,
                 "Compare the --report folders of several runs on one page (see --compare-out), and exit")
      ->expected(2, 64);
  app.add_option("--compare-out", cl.compareOut, "Where --compare-reports writes its page (default compare.html)");
  CLI11_PARSE(app, argc, argv);
  if (!cl.compareReports.empty()) {
    std::string error;
    if (!drive::WriteComparison(cl.compareReports, cl.compareOut, error)) {
      std::fprintf(stderr, "tidytown: %s\n", error.c_str());
      return 1;
    }
    std::printf("compared %zu runs: %s\n", cl.compareReports.size(), cl.compareOut.c_str());
    return 0;
  }
  ParseSize(cl.size, cl.width, cl.height);
  if (!cl.safeArea.empty()) ParseInsets(cl.safeArea, cl.insets);

  engine::log::SetVerbose(cl.verbose);
  engine::Ads::SetMode(engine::Ads::ParseMode(cl.ads).value_or(engine::AdsMode::Watch));
  engine::Ads::SetWatchSeconds(cl.adSeconds);
  K537_Game::GameOptions options;
  options.savePath = cl.save;
  options.assetsDir = cl.assets;
  if (app.count("--seed")) options.seed = cl.seed;
  if (app.count("--clock-offset")) options.clockOffsetSeconds = cl.clockOffset;
  // A run on a save of its own keeps its log and analytics beside it, out of the player's folder.
  const std::filesystem::path folder =
      cl.save.empty() ? std::filesystem::path(engine::PrefsStore::DataFolder())
                      : std::filesystem::absolute(cl.save).parent_path();
  options.logFile = (folder / "tidytown.log").string();
  options.analyticsFile = (folder / "analytics.jsonl").string();
  engine::FrameLoop::InstallQuitSignals();
  options.scenePath = "Scenes/" + cl.scene;
  // Only the town is played; any other scene (the cutter's demo) is opened as it stands.
  options.bootGame = cl.scene == "Town";
  // Exports go where the player looks for downloads; a run on a save of its own keeps them beside it.
  if (!cl.save.empty()) engine::SaveTransfer::SetExportFolder(folder.string());

  if (!cl.importPath.empty() && !ImportAtStart(cl.importPath, options)) return 1;

  // The desktop's run is over when RunHeadless/RunDrawn return; the page's goes on after main returns,
  // and tells the page its code at the end.
  static int exitCode = 0;
  auto finish = [argc, argv](int code) {
    exitCode = code;
    // An imported save: everything has shut down as on a clean quit; the game starts again on it (a
    // script has done its part: run again, it would import once more, and again).
    if (engine::AppRestart::Requested())
      engine::AppRestart::RunAgain(engine::AppRestart::ArgumentsAgain(argc, argv, {"--import", "--script"}));
    engine::page::Finished(code);
  };
  engine::page::Expose("tidyDumpUi", [] { return drive::UiProbe::DumpJson(); });
  if (cl.headless) RunHeadless(cl, options, finish);
  else RunDrawn(cl, options, finish);
  return exitCode;
}
