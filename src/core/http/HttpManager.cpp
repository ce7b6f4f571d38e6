#include "core/http/HttpManager.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/http.h"

namespace {

// The request is made at the routine's first step and lives in its frame: a routine that is never
// started sends nothing, and one stopped early releases its request too. Polled once per frame.
engine::Routine Send(bool post, std::string url, std::string json) {
  const std::string address = engine::HttpRequest::RedactUrl(url);
  auto request = post ? engine::HttpRequest::Post(std::move(url), std::move(json),
                                                  {std::string("Content-Type: ") + HttpManager::kJsonContentType})
                      : engine::HttpRequest::Get(std::move(url));
  while (!request->Poll()) co_await engine::NextFrame{};
  if (request->Succeeded()) {
    LogClass::Log(request->Body(), HttpManager::kFullTypeName);
  } else {
    LogClass::ErrLog(std::string(post ? "PostRequest " : "GetRequest ") + address + ": " + request->Error(),
                     HttpManager::kFullTypeName);
  }
}

}  // namespace

engine::Routine HttpManager::GetRequest(std::string url) { return Send(false, std::move(url), {}); }

engine::Routine HttpManager::PostRequest(std::string url, std::string json) {
  return Send(true, std::move(url), std::move(json));
}
