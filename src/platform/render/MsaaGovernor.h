#pragma once
// Decides when multisampling costs more than the frame can spare. On a GPU 4x anti-aliasing is
// nearly free; on a software rasteriser it adds about a third to every frame. The rule: once the
// median of the last `window` frame intervals is slower than `budgetMs`, anti-aliasing goes, for
// good (switching back and forth would make edges flicker between smooth and stepped).
//
// The median, not the mean: a hitch (a level loading, the window being dragged, shaders compiling
// on a camera's first frame) must not cost the rest of the session its smooth edges.
#include <vector>

namespace engine::render {

class MsaaGovernor {
 public:
  explicit MsaaGovernor(double budgetMs = 17.5, int window = 60);

  // One frame's interval in milliseconds; true exactly once, on the frame anti-aliasing should stop.
  bool Tick(double frameMs);
  bool dropped() const { return dropped_; }
  double medianMs() const { return median_; }

 private:
  double budgetMs_;
  std::vector<double> ring_;
  std::vector<double> sorted_;  // scratch, kept to spare an allocation a frame
  std::size_t next_ = 0;
  bool full_ = false;
  bool dropped_ = false;
  double median_ = 0;
};

}  // namespace engine::render
