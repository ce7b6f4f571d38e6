/*
 * Holds one process-wide webhook setting and sends text notices through it. Store is where both
 * ways of configuring meet, and Current loads the environment on first use. A send builds and logs
 * the JSON, stops if there is no token, checks the address, and then hands a POST routine to the
 * runner without waiting for the reply.
 */
#include "core/http/DingdingManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/CoDelegator.h"
#include "core/LogClass.h"
#include "core/http/HttpManager.h"
#include "platform/http.h"
#include "platform/log.h"

namespace {

struct Webhook {
  // Set by Store even when the token is missing or refused, so the environment is not read again
  // on each send, and an earlier SetWebhook is not overwritten by it.
  bool loaded = false;
  std::string baseAddress;
  std::string accessToken;
};

Webhook& Settings() {
  static Webhook webhook;
  return webhook;
}

// The token is pasted onto the address's query: anything but hex digits could reshape it.
bool IsHexToken(std::string_view token) {
  // An empty token passes too and is stored as empty, which CheckUrl reports as unusable. The
  // unsigned char matters because isxdigit is undefined for negative values.
  return std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

void Store(std::string baseAddress, std::string accessToken) {
  Webhook& webhook = Settings();
  webhook.loaded = true;
  webhook.baseAddress = std::move(baseAddress);
  // Cleared before the check, so a refused token also drops the one held before.
  webhook.accessToken.clear();
  if (!IsHexToken(accessToken)) {
    LogClass::ErrLog("the access token is not hexadecimal; it is ignored and nothing is sent",
                     DingdingManager::kFullTypeName);
    return;
  }
  // A server that echoes the request would put the token into the reply body the HTTP manager logs.
  engine::log::AddSecret(accessToken);
  webhook.accessToken = std::move(accessToken);
}

const Webhook& Current() {
  if (!Settings().loaded) DingdingManager::LoadWebhookFromEnvironment();
  return Settings();
}

}  // namespace

void DingdingManager::SetWebhook(std::string baseAddress, std::string accessToken) {
  Store(std::move(baseAddress), std::move(accessToken));
}

void DingdingManager::LoadWebhookFromEnvironment() {
  const char* url = std::getenv(kUrlVariable);
  const char* token = std::getenv(kTokenVariable);
  // An unset variable comes back as null, from which a std::string must not be built.
  Store(url ? url : "", token ? token : "");
}

bool DingdingManager::CheckUrl() { return Current().accessToken.empty(); }

std::string DingdingManager::BuildDingText(std::string_view content) {
  DingText message;
  message.msgtype = DingSendTypeName(DingSendType::text);
  message.text.content = std::string(content);
  return DingToText(message.ToJson());
}

void DingdingManager::SendDingText(std::string_view content) {
  std::string json = BuildDingText(content);
  engine::log::Info("发送dingding消息:" + json);
  if (CheckUrl()) return;
  const Webhook& webhook = Current();
  if (!engine::HttpRequest::IsAllowedUrl(webhook.baseAddress)) {
    LogClass::ErrLog("refused webhook address " + engine::HttpRequest::RedactUrl(webhook.baseAddress) +
                         ": only https:// (or http:// to this machine) is sent",
                     kFullTypeName);
    return;
  }
  // The token is appended at the very end, so "...access_token=" and "ab12" give
  // "...access_token=ab12".
  CoDelegator::StartRoutine(
      HttpManager::Instance().PostRequest(webhook.baseAddress + webhook.accessToken, std::move(json)),
      "DingdingManager.SendDingText");
}
