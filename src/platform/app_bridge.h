#pragma once
// The bridge into the phone's application layer: a static method of a named class there, called
// without arguments (the rate-the-app prompt).
//
//   engine::AppBridge::CallStatic("com.tidytown.RateHelper", "ShowRate");
//
// Only an Android build has anything to call. Everywhere else the call is logged at info level,
// remembered for tests, and answered false. Frame thread only. Implemented in
// platform/app_bridge/AppBridge.cpp.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AppBridge {
 public:
  // True when the method was found and called.
  static bool CallStatic(std::string_view className, std::string_view method);
  // "class.method" of every call made, in order.
  static const std::vector<std::string>& Calls();
  static void ResetForTests();
};

}  // namespace engine
