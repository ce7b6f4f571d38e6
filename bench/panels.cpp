// What the house panels and list views cost: re-binding the employ house's rows when its panel is
// shown, a frame with the panel open, switching the tool shop's previewed tool (a worker body back to
// its pool and another out), a scroll step of a long virtualised list, and asking whether the pointer
// is over the UI.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boot/GameApp.h"
#include "core/SingletonRegistry.h"
#include "model/world/WorldManager.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "support/allocation_counter.h"
#include "support/bench_assets.h"
#include "ui/form/UI.h"
#include "ui/house/UIHireWork.h"
#include "ui/house/UIItemInfo.h"
#include "ui/list/ListView.h"
#include "ui/list/ListView_Child.h"

namespace {

// Boots a whole game on the headless backend for one benchmark and tears it down afterwards. The
// game's state sits in process-wide singletons, which are reset at both ends, so only one of these
// can be alive at a time.
class BootedTown {
 public:
  BootedTown() {
    engine::log::SetStderrEnabled(false);
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::Resources::SetRoot(bench::AssetsDir());
    // The process id keeps two runs started side by side from sharing a save file.
    options.savePath =
        (std::filesystem::temp_directory_path() / ("tidy_bench_panels_" + std::to_string(::getpid()) + ".sqlite3"))
            .string();
    game = std::make_unique<K537_Game::GameApp>(options, &backend);
    // These frames run inside the constructor, so whatever the game does in its first twelve steps
    // stays out of the timed loops.
    for (int i = 0; i < 12; ++i) Frame();
  }
  ~BootedTown() {
    // The game goes before the singletons are reset and before its save is deleted, so it shuts
    // down with both still in place.
    game.reset();
    ResetAllSingletonsForTests();
    // SQLite can keep -wal and -shm files beside a database. Removing one that isn't there just
    // returns false.
    for (auto ext : {"", "-wal", "-shm"}) std::filesystem::remove(options.savePath + ext);
  }
  void Frame() { game->loop().Step(backend.fixedDelta()); }
  // The lookup's result is dereferenced unchecked, so the id must belong to an existing world.
  K537_Game::WorldInfo& World(int id) { return *K537_Game::WorldManager::Instance().GetWorldInfoByID(id); }

  // Order matters: the game holds a pointer to the backend, and members are destroyed in reverse,
  // so the backend must be declared before it.
  K537_Game::GameOptions options;
  engine::HeadlessBackend backend;
  std::unique_ptr<K537_Game::GameApp> game;
};

void BM_HireListShown(benchmark::State& state) {
  BootedTown town;
  const std::vector<K537_Game::EmployHouse*> house{&town.World(1).GetEmployHouse()};
  // Shown once before counting starts, so work done only on the first showing isn't averaged in.
  // The timed calls then show a form that is never closed in between.
  UI::Instance()->ShowForm<UIHireWork>(house);
  const long before = bench::Allocations();
  for (auto _ : state) UI::Instance()->ShowForm<UIHireWork>(house);
  state.counters["allocs/show"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HireListShown)->Unit(benchmark::kMicrosecond);

void BM_FrameWithHireListOpen(benchmark::State& state) {
  BootedTown town;
  UI::Instance()->ShowForm<UIHireWork>(std::vector<K537_Game::EmployHouse*>{&town.World(1).GetEmployHouse()});
  // Thirty untimed frames let work that follows the opening run out before the timing begins.
  for (int i = 0; i < 30; ++i) town.Frame();
  for (auto _ : state) town.Frame();
}
BENCHMARK(BM_FrameWithHireListOpen)->Unit(benchmark::kMicrosecond);

// The baseline for BM_FrameWithHireListOpen: the difference between the two is what the open panel
// adds to a frame.
void BM_FrameWithoutPanel(benchmark::State& state) {
  BootedTown town;
  for (auto _ : state) town.Frame();
}
BENCHMARK(BM_FrameWithoutPanel)->Unit(benchmark::kMicrosecond);

// Input code asks this every frame a finger holds the joystick: a point on the town, and one on a
// HUD button.
void BM_PointerOverUI(benchmark::State& state) {
  BootedTown town;
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) {
    state.SkipWithError("no event system in the town");
    return;
  }
  const glm::vec2 points[2] = {{375.0f, 700.0f}, {60.0f, 60.0f}};
  // Each point is asked about once up front, so allocations made only on a first query don't
  // count.
  for (const glm::vec2 p : points) {
    engine::Input::InjectMousePosition(p);
    events->IsPointerOverUI();
  }
  const long before = bench::Allocations();
  int i = 0;
  for (auto _ : state) {
    // The low bit of i alternates the points (0, 1, 0, 1), so the reported time is a mean over
    // both.
    engine::Input::InjectMousePosition(points[i++ & 1]);
    benchmark::DoNotOptimize(events->IsPointerOverUI());
  }
  state.counters["allocs/ask"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PointerOverUI)->Unit(benchmark::kMicrosecond);

void BM_ToolShopSwitchesTool(benchmark::State& state) {
  BootedTown town;
  UI::Instance()->ShowForm<UIItemInfo>(std::vector<K537_Game::ItemHouse*>{&town.World(1).GetItemHouse()});
  UIItemInfo* shop = UI::Instance()->GetForm<UIItemInfo>(true);
  bool second = false;
  for (auto _ : state) {
    // Alternating the buttons, btn_saoba first, makes each click choose a different tool from the
    // click before; repeating one button would not measure a switch.
    shop->OnClick(second ? "btn_xichenqi" : "btn_saoba");
    second = !second;
  }
}
BENCHMARK(BM_ToolShopSwitchesTool)->Unit(benchmark::kMicrosecond);

// Binding a row only stores an int, so the scroll figure reflects the list's own work rather than
// a row's content.
class BenchRow : public ListView_Child<int> {
  TIDY_COMPONENT("Bench.BenchRow")
  TIDY_TYPE_NAME("Bench.BenchRow")

 public:
  void RefreshInfo(int value) override { info = value; }
};
TIDY_REGISTER_COMPONENT(BenchRow)

// 1000 rows of 100 in a 900-unit window, scrolled down a few units a step and back.
void BM_VirtualListScrollStep(benchmark::State& state) {
  engine::Scene scene;
  engine::Node* canvas = scene.CreateNode("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto rect = [&](engine::Node* parent, const char* name, glm::vec2 size, glm::vec2 anchor, glm::vec2 pivot) {
    auto* r = scene.CreateNode(name, parent)->AddComponent<engine::RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    return r;
  };
  engine::RectTransform* area = rect(canvas, "Scroll", {600, 900}, {0.5f, 0.5f}, {0.5f, 0.5f});
  auto* scroll = area->node()->AddComponent<engine::ScrollRect>();
  // Anchored and pivoted at its top edge, the content moves up as y grows, which scrolls the list
  // down.
  scroll->content = rect(area->node(), "Content", {600, 0}, {0.5f, 1.0f}, {0.5f, 1.0f});
  engine::RectTransform* row = rect(area->node(), "row", {600, 100}, {0.5f, 0.5f}, {0.5f, 0.5f});
  // The template row is inactive so that it doesn't appear as a row itself.
  row->node()->SetActive(false);
  ListView<int, BenchRow> list(scroll, row->node()->AddComponent<BenchRow>(), ViewInfo<int, BenchRow>(ListViewDir::Vertical), 10);
  std::vector<int> data(1000);
  for (int i = 0; i < 1000; ++i) data[static_cast<std::size_t>(i)] = i;
  list.SetData(data, true);
  float y = 0, step = 7;
  const long before = bench::Allocations();
  for (auto _ : state) {
    y += step;
    // The turn comes one step past the end: 14143 steps of 7 reach 99001, then y falls to 98994.
    // On the way back it touches -7 before rising again. A 100-unit row takes 14 or 15 steps to
    // pass, so the average mixes steps that cross a row's edge with many that don't.
    if (y > 99000 || y < 0) step = -step;
    scroll->content->SetAnchoredPosition({0, y});
    // Called by hand because no frame loop runs here to react to the moved content.
    list.On_Scrolling();
  }
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_VirtualListScrollStep)->Unit(benchmark::kNanosecond);

}  // namespace
