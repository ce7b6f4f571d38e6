#pragma once
// HTTP facility: one GET or POST request at a time per object, advanced without blocking.
//
// A request starts when it is made and moves on each time Poll() is called; nothing runs behind the
// caller's back, so a routine on the frame thread polls it once per frame and handles the answer
// there:
//   auto request = engine::HttpRequest::Get(url);
//   while (!request->Poll()) co_await engine::NextFrame{};
//   if (request->Succeeded()) use(request->Body()); else report(request->Error());
//
// Addresses: only https:// is accepted, plus plain http:// to 127.0.0.1 or localhost (loopback test
// servers). Any other address is refused at once: the request is finished, not succeeded, and its
// error says so. TLS peers and host names are verified (the library's defaults, never relaxed);
// redirects are not followed.
//
// Secrets: addresses may carry an access key in their path or query, so nothing here logs, and the
// error text never repeats the address beyond its scheme and host (RedactUrl). The response body is
// returned as received.
//
// Destroying a request aborts it and releases everything it holds. Frame thread only.
// Implemented in platform/http/: http_url.cpp (addresses, and what both transfers share),
// http_request.cpp (libcurl) and, in the page,
// http_request_web.cpp (the browser's fetch, which follows redirects itself).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HttpRequest {
 public:
  // A request answered with a status of 400 or more has failed ("HTTP error 404").
  static std::unique_ptr<HttpRequest> Get(std::string url);
  // Sends `body` as it is, with the given header lines ("Content-Type: application/json").
  static std::unique_ptr<HttpRequest> Post(std::string url, std::string body, std::vector<std::string> headers);

  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // Advances the transfer without waiting; true once it has finished (then it stays true).
  bool Poll();
  bool Done() const { return done_; }
  bool Succeeded() const { return done_ && error_.empty(); }
  long Status() const { return status_; }                 // 0 when no answer came
  const std::string& Body() const { return body_; }
  const std::string& Error() const { return error_; }     // empty on success; never holds the path or query

  // "scheme://host[:port]" of an address, without user, path, query or fragment; "(invalid address)"
  // when it has none of these.
  static std::string RedactUrl(std::string_view url);
  // Whether the address would be sent at all (see above).
  static bool IsAllowedUrl(std::string_view url);

  struct Impl;

 private:
  HttpRequest();
  void Fail(std::string error);
  // Checks the address (http_url.cpp), then hands the request to the transfer: Start, in libcurl's
  // file or the browser's.
  static std::unique_ptr<HttpRequest> Make(std::string url, bool post, std::string body,
                                           std::vector<std::string> headers);
  void Start(bool post, std::string body, std::vector<std::string> headers);

  std::string url_;  // as given; only ever shown redacted
  std::unique_ptr<Impl> impl_;
  bool done_ = false;
  long status_ = 0;
  std::string body_;
  std::string error_;
};

}  // namespace engine
