// The browser's transfer: emscripten's fetch, which the page runs beside the frame loop and reports
// back on the frame thread between frames. The same rules as the desktop's (platform/http.h); one
// difference the browser holds: it follows redirects itself.
#include <emscripten/fetch.h>

#include <cstring>

#include "platform/http.h"
#include "platform/http/http_url.h"

namespace engine {

struct HttpRequest::Impl {
  emscripten_fetch_t* fetch = nullptr;
  std::string body;                       // read by the browser while sending
  std::vector<std::string> headerParts;   // name, value, name, value ...
  std::vector<const char*> headerArray;   // the same, null-terminated, as the fetch wants them
  bool finished = false;
  bool failed = false;
  unsigned short status = 0;
  std::string data;
  std::string failure;

  ~Impl() {
    if (!fetch) return;
    fetch->userData = nullptr;  // an abort must not report into a freed request
    emscripten_fetch_close(fetch);
  }

  static void Finished(emscripten_fetch_t* f, bool ok) {
    auto* self = static_cast<Impl*>(f->userData);
    if (!self) return;
    self->finished = true;
    self->failed = !ok;
    self->status = f->status;
    if (f->data && f->numBytes) self->data.assign(f->data, static_cast<std::size_t>(f->numBytes));
    if (!ok) self->failure = f->status ? "HTTP error " + std::to_string(f->status) : "the browser could not reach the server";
    self->fetch = nullptr;
    emscripten_fetch_close(f);
  }
  static void OnSuccess(emscripten_fetch_t* f) { Finished(f, true); }
  static void OnError(emscripten_fetch_t* f) { Finished(f, false); }
};

HttpRequest::HttpRequest() = default;
HttpRequest::~HttpRequest() = default;

void HttpRequest::Fail(std::string error) {
  done_ = true;
  error_ = http::RedactedError(std::move(error), url_);
  impl_.reset();
}

void HttpRequest::Start(bool post, std::string body, std::vector<std::string> headers) {
  impl_ = std::make_unique<Impl>();
  Impl& impl = *impl_;
  for (const auto& line : headers) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    impl.headerParts.push_back(line.substr(0, colon));
    impl.headerParts.push_back(std::move(value));
  }
  for (const auto& part : impl.headerParts) impl.headerArray.push_back(part.c_str());
  impl.headerArray.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, post ? "POST" : "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = &Impl::OnSuccess;
  attr.onerror = &Impl::OnError;
  attr.userData = &impl;
  // A silent server must not keep a request (and its routine) alive for ever.
  attr.timeoutMSecs = 60000;
  attr.requestHeaders = impl.headerArray.data();
  if (post) {
    impl.body = std::move(body);
    attr.requestData = impl.body.data();
    attr.requestDataSize = impl.body.size();
  }
  impl.fetch = emscripten_fetch(&attr, url_.c_str());
  if (!impl.fetch) Fail("cannot start the transfer");
}

bool HttpRequest::Poll() {
  if (done_) return true;
  if (!impl_->finished) return false;
  status_ = impl_->status;
  if (impl_->failed) {
    Fail(impl_->failure);
  } else if (status_ >= 400) {
    Fail("HTTP error " + std::to_string(status_));
  } else {
    body_ = std::move(impl_->data);
    done_ = true;
    impl_.reset();
  }
  return true;
}

}  // namespace engine
