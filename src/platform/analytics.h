#pragma once
// Analytics facility: named design events for the analytics service.
//
// The build carries no analytics SDK; its stand-in appends one JSON object per line to a file in the
// data folder (analytics.jsonl beside the save), so a session's events can be read back:
//   {"type":"design","name":"FactoryUnlock:0002","ticks":638400000000000000}
// "ticks" is the local clock (clock.h) at the moment of the event.
//
// Never fails the caller: a file that cannot be written is reported once on the warning log and the
// event is dropped. Frame thread only. Implemented in platform/analytics/Analytics.cpp.
#include <string>
#include <string_view>

namespace engine {

class Analytics {
 public:
  static void DesignEvent(std::string_view eventName);

  // The file events go to; empty (the default) means DataFolder()/analytics.jsonl. For tests and tools.
  static void SetFilePath(std::string path);
  static std::string FilePath();
};

}  // namespace engine
