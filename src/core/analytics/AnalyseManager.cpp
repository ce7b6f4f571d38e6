/*
 * Offers each design event to the log, then passes it to engine analytics.
 */
#include "core/analytics/AnalyseManager.h"

#include <string>

#include "platform/analytics.h"

void AnalyseManager::NewDesignEvent(std::string_view eventName) {
  Log("NewDesignEvent:" + std::string(eventName));
  engine::Analytics::DesignEvent(eventName);
}
