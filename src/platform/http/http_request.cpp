/*
 * Runs each request on its own pair of curl handles, so that Poll() can advance it a little at a
 * time. Make() checks the address, sets up the handles and hands back a request even when
 * something failed; no data moves until Poll(). Success and failure both release the handles at
 * once and leave only status, body and error behind. Failures go through Fail(), which also strips
 * the address from the text.
 */
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/http.h"

namespace engine {

namespace {

struct UrlParts {
  std::string scheme;     // lower case
  std::string authority;  // host[:port], user info removed
  std::string host;       // lower case, port removed
  std::string rest;       // path, query and fragment as given
};

bool ParseUrl(std::string_view url, UrlParts& out) {
  auto sep = url.find("://");
  if (sep == std::string_view::npos || sep == 0) return false;
  out.scheme.assign(url.substr(0, sep));
  std::transform(out.scheme.begin(), out.scheme.end(), out.scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string_view after = url.substr(sep + 3);
  auto end = after.find_first_of("/?#");
  std::string_view authority = after.substr(0, end);
  out.rest = end == std::string_view::npos ? std::string() : std::string(after.substr(end));
  // Path and query are already cut off, so an '@' in them cannot be taken for the end of the user
  // info. The last '@' counts, which keeps an earlier one out of the host.
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  if (authority.empty()) return false;
  out.authority.assign(authority);
  std::string_view host = authority;
  if (host.front() == '[') {
    // The colons inside brackets belong to the host, not to a port. Without a closing bracket
    // find() gives npos, npos + 1 wraps to 0, and the empty host makes the final check fail.
    host = host.substr(0, host.find(']') + 1);
  } else if (auto colon = host.find(':'); colon != std::string_view::npos) {
    host = host.substr(0, colon);
  }
  out.host.assign(host);
  std::transform(out.host.begin(), out.host.end(), out.host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return !out.host.empty();
}

void ReplaceAll(std::string& text, const std::string& what, std::string_view with) {
  if (what.empty()) return;
  // The search resumes behind the inserted text, so it ends even when `with` contains `what`, as
  // happens when an address is already in its redacted form.
  for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
    text.replace(pos, what.size(), with);
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Curl delivers the body in pieces; returning a count other than the one received would make it
// abort the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

}  // namespace

// Owns the curl handles and the memory they point into: curl does not copy the POST body, the
// header list or the error buffer, so these must live as long as the easy handle.
struct HttpRequest::Impl {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string url;
  std::string body;  // the library reads the POST body from here while sending
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Impl() {
    // The easy handle has to leave the multi handle before either is cleaned up. The null checks
    // cover a setup that stopped halfway.
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    if (headers) curl_slist_free_all(headers);
  }
};

HttpRequest::HttpRequest() = default;
// Defined here because destroying impl_ needs the complete Impl type, which the header only
// declares.
HttpRequest::~HttpRequest() = default;

std::string HttpRequest::RedactUrl(std::string_view url) {
  UrlParts parts;
  if (!ParseUrl(url, parts)) return "(invalid address)";
  return parts.scheme + "://" + parts.authority;
}

bool HttpRequest::IsAllowedUrl(std::string_view url) {
  UrlParts parts;
  if (!ParseUrl(url, parts)) return false;
  if (parts.scheme == "https") return true;
  // The host must match exactly, so a longer name that merely begins with "localhost" is refused.
  return parts.scheme == "http" && (parts.host == "127.0.0.1" || parts.host == "localhost");
}

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url) { return Make(std::move(url), false, {}, {}); }

std::unique_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body, std::vector<std::string> headers) {
  return Make(std::move(url), true, std::move(body), std::move(headers));
}

// Finishes the request with a non-empty error, since Succeeded() takes an empty one for success.
// Status and any body received so far are kept, so a 404 still has its answer.
void HttpRequest::Fail(std::string error) {
  done_ = true;
  if (error.empty()) error = "request failed";
  // The library's texts may quote the address; keep only what RedactUrl would show.
  if (impl_) {
    UrlParts parts;
    const std::string redacted = RedactUrl(impl_->url);
    // The whole address goes first; removing its path beforehand would stop this match and leave
    // the user info in the text. A rest of one character, such as "/", is left alone, or every
    // slash in the message would vanish.
    ReplaceAll(error, impl_->url, redacted);
    if (ParseUrl(impl_->url, parts) && parts.rest.size() > 1) ReplaceAll(error, parts.rest, "");
  }
  error_ = std::move(error);
  impl_.reset();
}

std::unique_ptr<HttpRequest> HttpRequest::Make(std::string url, bool post, std::string body,
                                               std::vector<std::string> headers) {
  std::unique_ptr<HttpRequest> request(new HttpRequest());
  request->impl_ = std::make_unique<Impl>();
  Impl& impl = *request->impl_;
  impl.url = std::move(url);
  if (!IsAllowedUrl(impl.url)) {
    request->Fail("refused address " + RedactUrl(impl.url) + ": only https:// (or http:// to this machine) is sent");
    return request;
  }
  GlobalInit();
  impl.multi = curl_multi_init();
  impl.easy = curl_easy_init();
  if (!impl.multi || !impl.easy) {
    request->Fail("cannot create a transfer");
    return request;
  }
  CURL* e = impl.easy;
  curl_easy_setopt(e, CURLOPT_URL, impl.url.c_str());
  // Limits curl itself to these two schemes, in addition to the check above.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, impl.errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &request->body_);
  // A silent server must not keep a request (and its routine) alive for ever.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 15L);
  // This limit covers the whole transfer, connecting included, so a long download also fails after
  // 60 seconds.
  curl_easy_setopt(e, CURLOPT_TIMEOUT, 60L);
  if (post) {
    impl.body = std::move(body);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // Curl keeps only this pointer, so the body is moved into impl first. The explicit size lets
    // it contain zero bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, impl.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(impl.body.size()));
    // Without this the library adds "Expect: 100-continue" to larger bodies and waits for a reply.
    impl.headers = curl_slist_append(impl.headers, "Expect:");
  }
  for (const auto& line : headers) impl.headers = curl_slist_append(impl.headers, line.c_str());
  if (impl.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, impl.headers);
  if (curl_multi_add_handle(impl.multi, e) != CURLM_OK) request->Fail("cannot start the transfer");
  return request;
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
    // Read before the outcome is handled, because both Fail() and success destroy the easy handle.
    // It stays 0 when no response arrived.
    curl_easy_getinfo(impl_->easy, CURLINFO_RESPONSE_CODE, &status_);
    if (result != CURLE_OK) {
      // The buffer holds the more specific text when curl filled it. It is copied into a string
      // because Fail() frees the buffer.
      Fail(impl_->errorBuffer[0] ? std::string(impl_->errorBuffer) : std::string(curl_easy_strerror(result)));
    } else if (status_ >= 400) {
      Fail("HTTP error " + std::to_string(status_));
    } else {
      // Statuses below 400 count as success, so a 302 ends here with its own body.
      done_ = true;
      impl_.reset();
    }
    // Must leave the loop now: impl_ is gone, and the loop condition would use it again.
    return true;
  }
  return false;
}

}  // namespace engine
