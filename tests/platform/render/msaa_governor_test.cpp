// When anti-aliasing gives way: only when most recent frames are slow, once, and never for a hitch.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/MsaaGovernor.h"

namespace {

using engine::render::MsaaGovernor;

// Feeds the intervals; returns the frame (0-based) on which the governor said drop, or -1.
int DropFrame(MsaaGovernor& g, const std::vector<double>& frames) {
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (g.Tick(frames[i])) return static_cast<int>(i);
  return -1;
}

std::vector<double> Repeat(double ms, int n) { return std::vector<double>(static_cast<std::size_t>(n), ms); }

std::vector<double> Concat(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(MsaaGovernor, DropsOnlyWhenMostOfTheWindowIsSlow) {
  struct Case {
    const char* what;
    std::vector<double> frames;
    int dropAt;
  };
  const Case cases[] = {
      {"fast frames keep it", Repeat(8.0, 500), -1},
      {"frames at the vsync rate keep it", Repeat(16.7, 500), -1},
      {"slow frames drop it once the window is full", Repeat(25.0, 100), 9},
      {"a long first frame (shaders compiling) is a hitch", Concat(Repeat(400.0, 3), Repeat(9.0, 200)), -1},
      {"slow frames under half the window are ignored", Concat(Repeat(9.0, 6), Repeat(60.0, 4)), -1},
      {"a slowdown that lasts drops it", Concat(Repeat(9.0, 50), Repeat(30.0, 50)), 54},
      {"clock trouble says nothing", Concat(Repeat(-5.0, 30), Repeat(1e9, 30)), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MsaaGovernor g(17.5, 10);
    EXPECT_EQ(DropFrame(g, c.frames), c.dropAt);
  }
}

TEST(MsaaGovernor, DropsForGood) {
  MsaaGovernor g(17.5, 4);
  EXPECT_EQ(DropFrame(g, Repeat(30.0, 4)), 3);
  EXPECT_TRUE(g.dropped());
  EXPECT_DOUBLE_EQ(g.medianMs(), 30.0);
  // Fast frames afterwards bring nothing back, and the drop is announced only once.
  EXPECT_EQ(DropFrame(g, Concat(Repeat(30.0, 4), Repeat(5.0, 20))), -1);
  EXPECT_TRUE(g.dropped());
}

}  // namespace

