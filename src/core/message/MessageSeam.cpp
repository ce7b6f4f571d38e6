/*
 * Passes a message to the first outlet available: the receiver, then the form service, then the
 * log.
 */
#include "core/message/MessageSeam.h"

#include <any>
#include <string>
#include <vector>

#include "core/IFormService.h"
#include "core/LogClass.h"
#include "core/message/IMessageSink.h"

namespace {
// Not owned: whoever sets the receiver must clear it before the sink is destroyed.
IMessageSink* receiver = nullptr;
}

void MessageSeam::SetReceiver(IMessageSink* sink) { receiver = sink; }
IMessageSink* MessageSeam::Receiver() { return receiver; }

void MessageSeam::Show(std::string_view text) {
  if (receiver) {
    receiver->ShowMessage(text);
    return;
  }
  if (IFormService* forms = IFormService::Current()) {
    // The text is copied into a std::string, so the argument does not depend on the caller's
    // buffer.
    forms->ShowForm(kMessageForm, std::vector<std::any>{std::string(text)});
    return;
  }
  LogClass::Log("no message form for: " + std::string(text), kFullTypeName);
}
