#include "core/SingletonRegistry.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resetters() {
  static std::vector<std::function<void()>> resetters;
  return resetters;
}
}  // namespace

void SingletonRegistry::AddResetter(std::function<void()> resetter) { Resetters().push_back(std::move(resetter)); }

void ResetAllSingletonsForTests() {
  // A destructor may touch another singleton and so register a fresh resetter; keep going until the
  // list stays empty.
  auto& list = Resetters();
  while (!list.empty()) {
    auto resetter = std::move(list.back());
    list.pop_back();
    resetter();
  }
}
