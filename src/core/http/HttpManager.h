#pragma once
// The game's HTTP client: GET and POST as routines the caller starts on the routine runner, e.g.
//   CoDelegator::StartRoutine(HttpManager::Instance().PostRequest(url, json));
// The answer is only logged: the body at info level, a failure at error level with its text. No
// retry, and nothing reaches the caller. Log lines name the address by scheme and host only, since
// addresses may carry an access key.
#include <string>

#include "core/Singleton.h"
#include "platform/loop.h"

class HttpManager : public Singleton<HttpManager> {
  TIDY_TYPE_NAME("HttpManager")

 public:
  static constexpr const char* kJsonContentType = "application/json;charset=utf-8";

  engine::Routine GetRequest(std::string url);
  // Sends the UTF-8 bytes of `json` as they are, with Content-Type kJsonContentType.
  engine::Routine PostRequest(std::string url, std::string json);

 private:
  friend class Singleton<HttpManager>;
  HttpManager() = default;
};
