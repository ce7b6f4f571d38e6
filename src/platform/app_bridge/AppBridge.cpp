/*
 * Stands in for the phone bridge: each call is logged, appended to a list as "class.method" and
 * answered false. The list grows until ResetForTests clears it.
 */
#include "platform/app_bridge.h"

#include "platform/log.h"

namespace engine {

namespace {
std::vector<std::string> calls;
}

bool AppBridge::CallStatic(std::string_view className, std::string_view method) {
  std::string call = std::string(className) + "." + std::string(method);
  log::Info("AppBridge: no Android runtime here; " + call + " is not called");
  calls.push_back(std::move(call));
  return false;
}

const std::vector<std::string>& AppBridge::Calls() { return calls; }

void AppBridge::ResetForTests() { calls.clear(); }

}  // namespace engine
