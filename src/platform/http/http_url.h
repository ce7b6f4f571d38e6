#pragma once
// Address handling both transfers share (libcurl on the desktop, the browser's fetch in the page).
#include <string>
#include <string_view>

namespace engine::http {

struct UrlParts {
  std::string scheme;     // lower case
  std::string authority;  // host[:port], user info removed
  std::string host;       // lower case, port removed
  std::string rest;       // path, query and fragment as given
};

bool ParseUrl(std::string_view url, UrlParts& out);
// A transfer's error text with the address cut back to what RedactUrl shows ("request failed" when
// empty): libraries' texts may quote it, and it may carry an access key.
std::string RedactedError(std::string error, const std::string& url);

}  // namespace engine::http
