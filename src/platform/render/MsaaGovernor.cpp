#include "platform/render/MsaaGovernor.h"

#include <algorithm>

namespace engine::render {

MsaaGovernor::MsaaGovernor(double budgetMs, int window)
    : budgetMs_(budgetMs), ring_(static_cast<std::size_t>(std::max(1, window)), 0.0) {}

bool MsaaGovernor::Tick(double frameMs) {
  if (dropped_) return false;
  // A negative or absurd interval (clock trouble) says nothing about the frame's cost.
  if (!(frameMs >= 0.0) || frameMs > 10000.0) return false;
  ring_[next_] = frameMs;
  next_ = (next_ + 1) % ring_.size();
  if (next_ == 0) full_ = true;
  if (!full_) return false;
  sorted_ = ring_;
  std::nth_element(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(sorted_.size() / 2), sorted_.end());
  median_ = sorted_[sorted_.size() / 2];
  dropped_ = median_ > budgetMs_;
  return dropped_;
}

}  // namespace engine::render
