/*
 * Splits addresses into parts and uses them for two decisions: whether a request may be sent, and
 * how much of its address may appear in an error. Get and Post both go through Make, which stores
 * the address, checks it and only then calls Start. A refused address still yields a request
 * object, already finished with an error, so callers need no null check.
 */
#include "platform/http/http_url.h"

#include <algorithm>
#include <cctype>

#include "platform/http.h"

namespace engine {
namespace http {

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
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  if (authority.empty()) return false;
  out.authority.assign(authority);
  std::string_view host = authority;
  if (host.front() == '[') {
    // Keeps the brackets: "[::1]:80" gives "[::1]". Without a ']' npos + 1 wraps to 0, the host is
    // empty and the address is rejected.
    host = host.substr(0, host.find(']') + 1);
  } else if (auto colon = host.find(':'); colon != std::string_view::npos) {
    host = host.substr(0, colon);
  }
  out.host.assign(host);
  std::transform(out.host.begin(), out.host.end(), out.host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return !out.host.empty();
}

namespace {
void ReplaceAll(std::string& text, const std::string& what, std::string_view with) {
  if (what.empty()) return;
  for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
    text.replace(pos, what.size(), with);
}

}  // namespace

std::string RedactedError(std::string error, const std::string& url) {
  if (error.empty()) error = "request failed";
  if (!url.empty()) {
    UrlParts parts;
    ReplaceAll(error, url, HttpRequest::RedactUrl(url));
    // The whole address goes first, since removing the rest would stop it from matching. A rest of
    // just "/" is skipped, or every slash in the text would vanish.
    if (ParseUrl(url, parts) && parts.rest.size() > 1) ReplaceAll(error, parts.rest, "");
  }
  return error;
}

}  // namespace http

using http::ParseUrl;
using http::UrlParts;

std::string HttpRequest::RedactUrl(std::string_view url) {
  UrlParts parts;
  if (!ParseUrl(url, parts)) return "(invalid address)";
  return parts.scheme + "://" + parts.authority;
}

bool HttpRequest::IsAllowedUrl(std::string_view url) {
  UrlParts parts;
  if (!ParseUrl(url, parts)) return false;
  if (parts.scheme == "https") return true;
  // The host must match exactly: "localhost.example.com" is refused, while any port is accepted.
  return parts.scheme == "http" && (parts.host == "127.0.0.1" || parts.host == "localhost");
}

std::unique_ptr<HttpRequest> HttpRequest::Make(std::string url, bool post, std::string body,
                                               std::vector<std::string> headers) {
  std::unique_ptr<HttpRequest> request(new HttpRequest());
  // Set before the check because Fail redacts against url_.
  request->url_ = std::move(url);
  if (!IsAllowedUrl(request->url_)) {
    request->Fail("refused address " + RedactUrl(request->url_) + ": only https:// (or http:// to this machine) is sent");
    return request;
  }
  request->Start(post, std::move(body), std::move(headers));
  return request;
}

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url) { return Make(std::move(url), false, {}, {}); }

std::unique_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body, std::vector<std::string> headers) {
  return Make(std::move(url), true, std::move(body), std::move(headers));
}

}  // namespace engine
