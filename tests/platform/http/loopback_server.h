/*
 * Takes one connection at a time on a background thread, reads a single request from it, stores
 * that under the mutex, replies and closes. The constructor has the port before it starts the
 * thread, so Url works as soon as the object exists. Afterwards requests_ is the member both
 * threads share, and callers get a copy of it. A client must finish or drop its connection before
 * the server is destroyed, because the destructor waits for the thread.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 and an ephemeral port, run by one thread for the life of the object.
// It answers every request with the status and body it was given and keeps what it received, so tests
// can check the method, headers and body bytes without contacting anything outside this machine.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
 public:
  struct Request {
    std::string method;
    std::string target;  // path and query
    // A list rather than a map, to keep repeated headers, their order and their original case.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The values of every header of that name (case-insensitive), in order.
    std::vector<std::string> Header(std::string name) const {
      std::vector<std::string> out;
      for (const auto& [key, value] : headers)
        if (Lower(key) == Lower(name)) out.push_back(value);
      return out;
    }
  };

  explicit LoopbackServer(int status = 200, std::string body = "ok") : status_(status), body_(std::move(body)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, so servers can run side by side; getsockname then
    // tells which.
    addr.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener_, 8);
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last: the thread uses the listener at once, and by now mutex_ and requests_,
    // declared after thread_, are built too.
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    shutdown(listener_, SHUT_RDWR);  // wakes the blocked accept
    thread_.join();
    // Closed only after the join, so the thread cannot use a descriptor number that has been given
    // to something else.
    close(listener_);
  }

  int port() const { return port_; }
  std::string Url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(port_) + target; }
  std::vector<Request> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  // A loopback port with nobody listening: connections to it are refused.
  static int ClosedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
  }

 private:
  static std::string Lower(std::string s) {
    // The unsigned char matters: tolower is undefined for negative values, which bytes above 127
    // can be in a plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
  }

  void Serve() {
    for (;;) {
      int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      Handle(client);
      close(client);
    }
  }

  void Handle(int client) {
    std::string data;
    char buffer[4096];
    std::size_t headerEnd;
    // Searches everything received so far, as the blank line may be split between two reads.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
      ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      data.append(buffer, static_cast<std::size_t>(n));
    }
    Request request;
    std::size_t lineEnd = data.find("\r\n");
    std::string first = data.substr(0, lineEnd);
    request.method = first.substr(0, first.find(' '));
    // The target lies between the first and last space. In "GET /status?x=1 HTTP/1.1" these are at
    // 3 and 15, giving 11 characters from position 4.
    request.target = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
    std::size_t contentLength = 0;
    // headerEnd is where the last header's own line break starts, so each search finds an end, and
    // a request without headers skips the loop.
    for (std::size_t pos = lineEnd + 2; pos < headerEnd;) {
      std::size_t end = data.find("\r\n", pos);
      std::string line = data.substr(pos, end - pos);
      std::size_t colon = line.find(':');
      std::string key = line.substr(0, colon);
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(' '));
      if (Lower(key) == "content-length") contentLength = std::stoul(value);
      request.headers.emplace_back(key, value);
      pos = end + 2;
    }
    // The last read may have brought part of the body along; the loop below fetches the rest. If
    // the client closes early, the shorter body is still recorded.
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < contentLength) {
      ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.body.append(buffer, static_cast<std::size_t>(n));
    }
    {
      // Stored before the reply goes out, so a client that has its answer finds its request in
      // Requests(). The block releases the lock before sending.
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    std::string reply = "HTTP/1.1 " + std::to_string(status_) + " Status\r\nContent-Type: text/plain\r\nContent-Length: " +
                        std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
    // MSG_NOSIGNAL makes a vanished client a failed send instead of a SIGPIPE that would end the
    // test program.
    send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  int status_;
  std::string body_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
};
