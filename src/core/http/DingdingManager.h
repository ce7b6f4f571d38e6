#pragma once
// Sends developer notices as text messages to the team chat's robot webhook. Nothing in the game
// calls it, so in play no request is made.
//
// Settings, read from the environment the first time they are needed (or set by SetWebhook):
//   TIDY_WEBHOOK_URL    the robot's send address, ending with the query key "access_token="; it must
//                       be https:// (plain http:// only to 127.0.0.1 or localhost)
//   TIDY_WEBHOOK_TOKEN  the access token, hexadecimal
// Without a token the sender only logs the message. The token is a secret: it is never logged, and
// the address appears in log lines by scheme and host only.
#include <string>
#include <string_view>

#include "core/http/DingMessages.h"

class DingdingManager {
 public:
  static constexpr std::string_view kFullTypeName = "DingdingManager";
  static constexpr const char* kUrlVariable = "TIDY_WEBHOOK_URL";
  static constexpr const char* kTokenVariable = "TIDY_WEBHOOK_TOKEN";

  DingdingManager() = delete;

  // True when there is no usable access token (then nothing may be sent).
  static bool CheckUrl();
  // Logs the message and, with a token, posts it on the routine runner.
  static void SendDingText(std::string_view content);

  // The message SendDingText posts for this content.
  static std::string BuildDingText(std::string_view content);

  // Replaces the settings (tools and tests); a token that is not hexadecimal is refused and logged.
  static void SetWebhook(std::string baseAddress, std::string accessToken);
  // Reads the settings from the environment again.
  static void LoadWebhookFromEnvironment();
};
