#include <curl/curl.h>

#include <mutex>

#include "platform/http.h"
#include "platform/http/http_url.h"

namespace engine {

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

}  // namespace

struct HttpRequest::Impl {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;  // the library reads the POST body from here while sending
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Impl() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    if (headers) curl_slist_free_all(headers);
  }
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
  GlobalInit();
  impl.multi = curl_multi_init();
  impl.easy = curl_easy_init();
  if (!impl.multi || !impl.easy) {
    Fail("cannot create a transfer");
    return;
  }
  CURL* e = impl.easy;
  curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, impl.errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &body_);
  // A silent server must not keep a request (and its routine) alive for ever.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 15L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT, 60L);
  if (post) {
    impl.body = std::move(body);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, impl.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(impl.body.size()));
    // Without this the library adds "Expect: 100-continue" to larger bodies and waits for a reply.
    impl.headers = curl_slist_append(impl.headers, "Expect:");
  }
  for (const auto& line : headers) impl.headers = curl_slist_append(impl.headers, line.c_str());
  if (impl.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, impl.headers);
  if (curl_multi_add_handle(impl.multi, e) != CURLM_OK) Fail("cannot start the transfer");
}

bool HttpRequest::Poll() {
  if (done_) return true;
  int running = 0;
  if (CURLMcode rc = curl_multi_perform(impl_->multi, &running); rc != CURLM_OK) {
    Fail(curl_multi_strerror(rc));
    return true;
  }
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURLcode result = msg->data.result;
    curl_easy_getinfo(impl_->easy, CURLINFO_RESPONSE_CODE, &status_);
    if (result != CURLE_OK) {
      Fail(impl_->errorBuffer[0] ? std::string(impl_->errorBuffer) : std::string(curl_easy_strerror(result)));
    } else if (status_ >= 400) {
      Fail("HTTP error " + std::to_string(status_));
    } else {
      done_ = true;
      impl_.reset();
    }
    return true;
  }
  return false;
}

}  // namespace engine
