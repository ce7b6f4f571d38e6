#pragma once
// Whether the tutorial is over (the guide's progress is None), which opens the unlock offers it
// holds back. The guide manager registers its answer; without one there is no tutorial to wait for.
#include <functional>

namespace K537_Game::GuideGate {

inline std::function<bool()>& Source() {
  static std::function<bool()> source;
  return source;
}
inline void Register(std::function<bool()> isGuideOver) { Source() = std::move(isGuideOver); }
inline bool IsGuideOver() { return !Source() || Source()(); }

}  // namespace K537_Game::GuideGate
