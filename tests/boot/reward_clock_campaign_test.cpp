// The clock moves a player can make between starts (--clock-offset), replayed on one save through the
// whole boot: what each sequence may pay is what real time passing could have paid, and no more.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/IFormService.h"
#include "core/SingletonRegistry.h"
#include "extras/offline/OffLineManager.h"
#include "extras/spin/SpinManager.h"
#include "extras/store/StoreManager.h"
#include "model/scene/IModelScene.h"
#include "platform/clock.h"
#include "platform/loop.h"
#include "support/headless_game.h"

namespace {

class NoForms : public IFormService {
 public:
  ~NoForms() override {
    if (IFormService::Current() == this) IFormService::Register(nullptr);
  }
  void ShowForm(std::string_view, std::vector<std::any>) override {}
  void CloseAllForm() override {}
};

struct Paid {
  int offers = 0;       // starts that offered offline earnings
  int spinRefills = 0;  // starts that refilled the wheel's advertisement spins
  int storeRefills = 0;  // starts that refilled the store's diamond advertisements
  bool operator==(const Paid&) const = default;
};

// One start at that offset: boot into play, note what it paid, use everything up, play 2.5 s, quit.
void PlayOneStart(HeadlessGame& game, double offsetDays, Paid& paid) {
  ResetAllSingletonsForTests();
  engine::Time::ResetForTests();
  game.options.clockOffsetSeconds = offsetDays * 86400;
  game.Start();
  game.Frames(12);
  auto& offline = Offline::OffLineManager::Instance();
  auto& spin = K537_Game::SpinManager::Instance();
  auto& store = Store::StoreManager::Instance();
  paid.offers += offline.offerSecondsData.Data() > 0;
  paid.spinRefills += spin.AdPlayCountData() == K537_Game::SpinManager::maxCount;
  paid.storeRefills += store.LeftCount() == Store::StoreManager::MaxCount;
  offline.OfferTaken();
  while (spin.UsePlayCount()) {
  }
  const Store::StoreConfigInfo* ad = store.GetStoreInfo(1);
  int diamonds = 0;
  while (ad && store.GetDiamondAD(*ad, diamonds)) {
  }
  game.Frames(150);  // past the 2 s at which the moment seen is stored
  game.Stop();
  K537_Game::IModelScene::Register(nullptr);
}

TEST(RewardClockCampaign, EachSequenceOfClockMovesPaysOnlyWhatRealTimeCouldHave) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::vector<double> offsetsDays;  // one start each, after a first start at 0 that uses everything
    Paid paid;
  };
  const Case cases[] = {
      {"two days back and forward again, repeated", {-2, 0, -2, 0, -2, 0, -2, 0}, {}},
      {"one day back and forward again, repeated", {-1, 0, -1, 0, -1, 0}, {}},
      {"steps up from ten days back in one-day starts", {-10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0}, {}},
      // The first move ahead is a real-looking absence and a new day; going back and ahead again is not.
      {"two days ahead and back, repeated", {2, 0, 2, 0, 2, 0, 2}, {1, 1, 1}},
      {"several days ahead and back, repeated", {5, 0, 5, 0, 5}, {1, 1, 1}},
      {"a huge offset ahead and back", {1e15, 0, 1e15, 0}, {1, 1, 1}},
      {"non-finite offsets", {kInf, std::nan(""), -kInf, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NoForms forms;
    IFormService::Register(&forms);
    HeadlessGame game;  // the town: its hero and worlds are what earns offline
    Paid first;
    PlayOneStart(game, 0, first);
    // The first start was a fresh save: everything full, nothing offered.
    EXPECT_EQ(first, (Paid{0, 1, 1}));
    Paid paid;
    for (double days : c.offsetsDays) PlayOneStart(game, days, paid);
    EXPECT_EQ(paid.offers, c.paid.offers);
    EXPECT_EQ(paid.spinRefills, c.paid.spinRefills);
    EXPECT_EQ(paid.storeRefills, c.paid.storeRefills);
  }
  engine::Clock::ResetForTests();
}

}  // namespace
