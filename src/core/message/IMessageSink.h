#pragma once
// Whatever shows the player a short toast message (the message form, a test recorder).
#include <string_view>

class IMessageSink {
 public:
  virtual ~IMessageSink() = default;
  virtual void ShowMessage(std::string_view text) = 0;
};
