#pragma once
// Records the toasts the game shows, so a test can check what the player was told.
#include <string>
#include <string_view>
#include <vector>

#include "core/message/IMessageSink.h"

struct Toasts : IMessageSink {
  std::vector<std::string> shown;
  void ShowMessage(std::string_view text) override { shown.emplace_back(text); }
};
