#pragma once
// The one way a message for the player leaves the lower layers ("Not much cash"). The UI sets the
// receiver when its message form exists; until then the message goes to the form service as the
// "UIMessage" form with the text as its one argument, and without either it is only logged, so a
// headless run loses nothing but the toast.
//
//   MessageSeam::Show("Not much cash");
#include <string_view>

#include "core/TypeName.h"

class IMessageSink;

class MessageSeam {
  TIDY_TYPE_NAME("MessageSeam")

 public:
  static constexpr std::string_view kMessageForm = "UIMessage";

  // nullptr goes back to the form service.
  static void SetReceiver(IMessageSink* receiver);
  static IMessageSink* Receiver();

  static void Show(std::string_view text);
};
