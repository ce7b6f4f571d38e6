/*
 * Runs one HTTP transfer per request on a libcurl multi handle that holds a single easy handle, so
 * the frame thread can advance it in small steps. Start builds the handles and options, and Poll
 * drives them until libcurl reports the end. Received bytes go straight into the request's own
 * body_, while the handles, header list and outgoing body live in Impl. Success and failure both
 * drop Impl, so once done_ is set there is no transfer left to touch.
 */
#include <curl/curl.h>

#include "platform/http.h"
#include "platform/http/http_url.h"
#include "platform/library/late_library.h"

namespace engine {

namespace {

// The network library's calls, bound at the first request (see platform/library/late_library.h).
struct CurlLibrary {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_strerror) multi_strerror = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;

  // Null when the library cannot be opened or lacks a call (logged once): every request fails.
  static const CurlLibrary* Get() {
    // A static local runs the binding once, and a failed result is kept too: later requests get
    // the same null without another attempt.
    static const CurlLibrary* const bound = []() -> const CurlLibrary* {
      static LateLibrary file("libcurl.so.4");
      static CurlLibrary c;
// TIDY_BIND(multi_init) looks up "curl_multi_init". The && chain stops at the first call that is
// missing, so only that one is logged.
#define TIDY_BIND(name) file.Bind(c.name, "curl_" #name)
      const bool ok = file.ok() && TIDY_BIND(global_init) && TIDY_BIND(multi_init) && TIDY_BIND(multi_add_handle) &&
                      TIDY_BIND(multi_perform) && TIDY_BIND(multi_info_read) && TIDY_BIND(multi_remove_handle) &&
                      TIDY_BIND(multi_strerror) && TIDY_BIND(multi_cleanup) && TIDY_BIND(easy_init) &&
                      TIDY_BIND(easy_setopt) && TIDY_BIND(easy_getinfo) && TIDY_BIND(easy_strerror) &&
                      TIDY_BIND(easy_cleanup) && TIDY_BIND(slist_append) && TIDY_BIND(slist_free_all);
#undef TIDY_BIND
      if (ok) c.global_init(CURL_GLOBAL_DEFAULT);
      return ok ? &c : nullptr;
    }();
    return bound;
  }
};

// libcurl calls this from inside multi_perform with size * count bytes. Returning any other number
// would make it abort the transfer with a write error.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

}  // namespace

struct HttpRequest::Impl {
  const CurlLibrary& curl;
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;  // the library reads the POST body from here while sending
  char errorBuffer[CURL_ERROR_SIZE] = {};

  explicit Impl(const CurlLibrary& library) : curl(library) {}
  ~Impl() {
    // The order matters: the easy handle leaves the multi handle before either is cleaned up, and
    // the header list goes last because libcurl keeps a pointer to it, not a copy.
    if (multi && easy) curl.multi_remove_handle(multi, easy);
    if (easy) curl.easy_cleanup(easy);
    if (multi) curl.multi_cleanup(multi);
    if (headers) curl.slist_free_all(headers);
  }
};

HttpRequest::HttpRequest() = default;
// Defaulted here, where Impl is a complete type, as unique_ptr needs that to delete it.
HttpRequest::~HttpRequest() = default;

void HttpRequest::Fail(std::string error) {
  done_ = true;
  error_ = http::RedactedError(std::move(error), url_);
  // Frees the handles and the error buffer, so callers must not use impl_ or references into it
  // afterwards.
  impl_.reset();
}

void HttpRequest::Start(bool post, std::string body, std::vector<std::string> headers) {
  const CurlLibrary* curl = CurlLibrary::Get();
  if (!curl) {
    Fail("no network library");
    return;
  }
  impl_ = std::make_unique<Impl>(*curl);
  Impl& impl = *impl_;
  impl.multi = curl->multi_init();
  impl.easy = curl->easy_init();
  if (!impl.multi || !impl.easy) {
    Fail("cannot create a transfer");
    return;
  }
  CURL* e = impl.easy;
  curl->easy_setopt(e, CURLOPT_URL, url_.c_str());
  curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(e, CURLOPT_ERRORBUFFER, impl.errorBuffer);
  curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl->easy_setopt(e, CURLOPT_WRITEDATA, &body_);
  // A silent server must not keep a request (and its routine) alive for ever.
  curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 15L);
  // Seconds for the whole transfer, connecting included; the 15 above limit the connecting alone.
  curl->easy_setopt(e, CURLOPT_TIMEOUT, 60L);
  if (post) {
    impl.body = std::move(body);
    curl->easy_setopt(e, CURLOPT_POST, 1L);
    // POSTFIELDS stores only the pointer, so the body is moved into Impl first and must stay
    // unchanged there. The explicit size lets it contain zero bytes.
    curl->easy_setopt(e, CURLOPT_POSTFIELDS, impl.body.data());
    curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(impl.body.size()));
    // Without this the library adds "Expect: 100-continue" to larger bodies and waits for a reply.
    impl.headers = curl->slist_append(impl.headers, "Expect:");
  }
  for (const auto& line : headers) impl.headers = curl->slist_append(impl.headers, line.c_str());
  if (impl.headers) curl->easy_setopt(e, CURLOPT_HTTPHEADER, impl.headers);
  // Nothing is sent yet; the first Poll starts the work.
  if (curl->multi_add_handle(impl.multi, e) != CURLM_OK) Fail("cannot start the transfer");
}

bool HttpRequest::Poll() {
  if (done_) return true;
  const CurlLibrary& curl = impl_->curl;
  int running = 0;
  if (CURLMcode rc = curl.multi_perform(impl_->multi, &running); rc != CURLM_OK) {
    Fail(curl.multi_strerror(rc));
    return true;
  }
  int queued = 0;
  while (CURLMsg* msg = curl.multi_info_read(impl_->multi, &queued)) {
    // The end is taken from this message, not from the running count, because only the message
    // carries the result code.
    if (msg->msg != CURLMSG_DONE) continue;
    CURLcode result = msg->data.result;
    // Read before Fail or reset frees the easy handle. Without a response it stays 0; a 302 counts
    // as success, a 404 becomes "HTTP error 404".
    curl.easy_getinfo(impl_->easy, CURLINFO_RESPONSE_CODE, &status_);
    if (result != CURLE_OK) {
      Fail(impl_->errorBuffer[0] ? std::string(impl_->errorBuffer) : std::string(curl.easy_strerror(result)));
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
