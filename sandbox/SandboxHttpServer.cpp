// SandboxHttpServer over cpp-httplib. The library's own connection loop reads with a time-out per
// receive and no limit on the whole request, and queues every accepted connection for a fixed set
// of workers; so this server brings its own: a worker set that refuses connections past the limit,
// a stream whose reads end at the request's deadline, and a connection loop that Stop can cut.
//
// Sections: the connection registry; the stream; the worker set; the server; set-up and running.
#include "sandbox/SandboxHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

#include "sandbox/SandboxPicture.h"

namespace {

using Clock = std::chrono::steady_clock;

// ---- the connection registry: Stop shuts every open connection down, which wakes its worker.
class Connections {
 public:
  // False once stopping: the connection is not served.
  bool Add(int fd) {
    const std::lock_guard lock(mutex_);
    if (stopping_) return false;
    open_.insert(fd);
    return true;
  }
  void Remove(int fd) {
    const std::lock_guard lock(mutex_);
    open_.erase(fd);
  }
  void ShutdownAll() {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
  }
  bool Stopping() const {
    const std::lock_guard lock(mutex_);
    return stopping_;
  }

 private:
  mutable std::mutex mutex_;
  std::set<int> open_;
  bool stopping_ = false;
};

// Waits up to `wait` for the socket to be ready for `events`; false on a time-out or an error.
bool WaitFor(int fd, short events, std::chrono::milliseconds wait) {
  pollfd entry{fd, events, 0};
  int ready;
  do {
    ready = ::poll(&entry, 1, static_cast<int>(std::max<int64_t>(wait.count(), 0)));
  } while (ready < 0 && errno == EINTR);
  return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
}

void Endpoint(int fd, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const int result = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                          : ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ip.clear();
  port = 0;
  if (result != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  ip = text;
}

// ---- the stream: a socket whose reads fail once the current request's deadline has passed. The
// deadline runs from the start of a request until the first byte of its answer goes out (an
// interim "100 Continue" aside), so a client cannot hold a worker by sending its request slowly.
class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(int fd, std::chrono::milliseconds readTimeout,
                 std::chrono::milliseconds writeTimeout)
      : fd_(fd), readTimeout_(readTimeout), writeTimeout_(writeTimeout) {}

  void StartRequest(Clock::time_point deadline) {
    deadline_ = deadline;
    late_ = false;
    budget_ = kMaxHeaderBytes;
    inBody_ = false;
    capped_ = false;
    overCap_ = false;
    headersOver_ = false;
  }
  // Whether a read of the current request failed for its deadline.
  bool Late() const { return late_; }
  // From here on the request's body: `bytes` more may be read, and after them its end is seen.
  // `cap`: the body's length is not known, and a read past the bytes fails it (OverCap).
  void LimitBody(size_t bytes, bool cap) {
    budget_ = bytes;
    inBody_ = true;
    capped_ = cap;
  }
  // Whether a read ran past the room of a body of unknown length, or of the headers.
  bool OverCap() const { return overCap_; }
  bool HeadersOver() const { return headersOver_; }

  bool is_readable() const override { return offset_ < filled_ || WaitForRead(); }
  bool is_writable() const override { return WaitFor(fd_, POLLOUT, writeTimeout_); }

  ssize_t read(char* ptr, size_t size) override {
    if (budget_ == 0) {
      // Headers past their limit fail the request; a body at its end reads as ended.
      if (!inBody_) {
        headersOver_ = true;
        return -1;
      }
      overCap_ = overCap_ || capped_;
      return 0;
    }
    const ssize_t n = ReadBuffered(ptr, std::min(size, budget_));
    if (n > 0) budget_ -= static_cast<size_t>(n);
    return n;
  }

  ssize_t ReadBuffered(char* ptr, size_t size) {
    if (offset_ < filled_) {
      const size_t n = std::min(size, filled_ - offset_);
      std::memcpy(ptr, buffer_.data() + offset_, n);
      offset_ += n;
      return static_cast<ssize_t>(n);
    }
    if (!WaitForRead()) return -1;
    ssize_t n;
    do {
      n = ::recv(fd_, buffer_.data(), buffer_.size(), 0);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return n;
    offset_ = 0;
    filled_ = static_cast<size_t>(n);
    return ReadBuffered(ptr, size);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (deadline_ && !(size >= 10 && std::memcmp(ptr, "HTTP/1.1 1", 10) == 0)) deadline_.reset();
    if (!is_writable()) return -1;
    ssize_t n;
    do {
      n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Endpoint(fd_, true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Endpoint(fd_, false, ip, port);
  }
  int socket() const override { return fd_; }

 private:
  bool WaitForRead() const {
    std::chrono::milliseconds wait = readTimeout_;
    bool toDeadline = false;
    if (deadline_) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - Clock::now());
      if (left.count() <= 0) {
        late_ = true;
        return false;
      }
      if (left < wait) {
        wait = left;
        toDeadline = true;
      }
    }
    if (WaitFor(fd_, POLLIN, wait)) return true;
    late_ = toDeadline;
    return false;
  }

  // A request's line and headers; real clients send a few hundred bytes.
  static constexpr size_t kMaxHeaderBytes = 64 * 1024;

  int fd_;
  size_t budget_ = kMaxHeaderBytes;
  bool inBody_ = false;
  bool capped_ = false;
  bool overCap_ = false;
  bool headersOver_ = false;
  std::chrono::milliseconds readTimeout_;
  std::chrono::milliseconds writeTimeout_;
  std::optional<Clock::time_point> deadline_;
  mutable bool late_ = false;
  std::vector<char> buffer_ = std::vector<char>(4096);
  size_t offset_ = 0;
  size_t filled_ = 0;
};

// Set on the accepting thread while it refuses a connection that no worker may take.
thread_local bool t_refuse = false;

// The request a worker serves: its stream, and whether its connection ends after the answer
// (a body left unread must not be read as the next request).
thread_local DeadlineStream* t_stream = nullptr;
thread_local bool t_closeAfter = false;

// ---- the worker set: at most `size` connections are served at once; one more is refused at
// once on the accepting thread instead of waiting in a queue behind the others.
class Workers final : public httplib::TaskQueue {
 public:
  explicit Workers(size_t size) : size_(std::max<size_t>(size, 1)) {
    for (size_t i = 0; i < size_; ++i) threads_.emplace_back([this] { Work(); });
  }
  ~Workers() override { shutdown(); }

  void enqueue(std::function<void()> fn) override {
    {
      std::unique_lock lock(mutex_);
      if (busy_ < size_) {
        ++busy_;
        jobs_.push_back(std::move(fn));
        lock.unlock();
        ready_.notify_one();
        return;
      }
    }
    t_refuse = true;
    fn();
    t_refuse = false;
  }

  void shutdown() override {
    {
      const std::lock_guard lock(mutex_);
      if (ended_) return;
      ended_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return ended_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
      const std::lock_guard lock(mutex_);
      --busy_;
    }
  }

  const size_t size_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t busy_ = 0;
  bool ended_ = false;
};

}  // namespace

// ---- the server: the library's routing and answers over the connection loop above.
class SandboxHttpServer::Server final : public httplib::Server {
 public:
  explicit Server(Limits limits) : limits_(limits) {
    // The library deletes the task queue it is handed when its loop ends.
    new_task_queue = [size = limits_.maxConnections] { return new Workers(size); };
    set_payload_max_length(limits_.maxPayload);
    // Address reuse for a quick restart, but no port sharing: a busy port fails to bind.
    set_socket_options([](int sock) {
      int on = 1;
      ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
  }

  // Closes every connection; the loop and its workers end soon after.
  void Close() {
    connections_.ShutdownAll();
    stop();
  }

 private:
  bool process_and_close_socket(int sock) override {
    bool ret = false;
    if (t_refuse) {
      static constexpr char kBusy[] =
          "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      [[maybe_unused]] const ssize_t sent =
          ::send(sock, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    } else if (connections_.Add(sock)) {
      ret = Serve(sock);
      connections_.Remove(sock);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ret;
  }

  // One request after another on the connection, as long as it is kept alive.
  bool Serve(int sock) {
    DeadlineStream stream(sock, Duration(read_timeout_sec_, read_timeout_usec_),
                          Duration(write_timeout_sec_, write_timeout_usec_));
    t_stream = &stream;
    t_closeAfter = false;
    const bool ret = ServeRequests(sock, stream);
    t_stream = nullptr;
    if (t_closeAfter) Linger(sock);
    return ret;
  }

  bool ServeRequests(int sock, DeadlineStream& stream) {
    bool ret = false;
    for (size_t count = keep_alive_max_count_; count > 0 && !connections_.Stopping(); --count) {
      // The first request's wait counts against its deadline; a later one may idle first.
      if (count != keep_alive_max_count_ &&
          !WaitFor(sock, POLLIN, Duration(keep_alive_timeout_sec_, 0)))
        break;
      stream.StartRequest(Clock::now() + limits_.requestDeadline);
      bool closed = false;
      ret = process_request(stream, count == 1, closed, nullptr);
      // A client too slow for one request is not given another.
      if (!ret || closed || stream.Late() || stream.OverCap() || stream.HeadersOver() ||
          t_closeAfter)
        break;
    }
    return ret;
  }

  // After a refusal with the body unread: the answer is followed by the end of the stream, and
  // what the client still sends for a short while is dropped unread into nothing, so that the
  // close does not reset the connection before the client reads the answer.
  void Linger(int sock) const {
    ::shutdown(sock, SHUT_WR);
    const auto end =
        Clock::now() + std::min<std::chrono::milliseconds>(limits_.requestDeadline, kLinger);
    char sink[16384];
    while (
        !connections_.Stopping() &&
        WaitFor(sock, POLLIN, std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()))) {
      ssize_t n;
      do {
        n = ::recv(sock, sink, sizeof sink, 0);
      } while (n < 0 && errno == EINTR);
      if (n <= 0 || Clock::now() >= end) break;
    }
  }

  static constexpr std::chrono::milliseconds kLinger{1000};

  static std::chrono::milliseconds Duration(time_t sec, time_t usec) {
    return std::chrono::milliseconds(static_cast<int64_t>(sec) * 1000 +
                                     static_cast<int64_t>(usec) / 1000);
  }

  Limits limits_;
  Connections connections_;
};

// ---- set-up and running.

namespace {

// The services mounted on the server, with their state for this run.
struct Services {
  struct Entry {
    SandboxJsonService::Mount mount;
    std::unique_ptr<SandboxJsonService> service;
    std::mutex mutex;  // one request at a time
  };
  std::vector<std::unique_ptr<Entry>> entries;
  std::map<std::string, Entry*, std::less<>> byPath;

  const Entry* Find(const std::string& path) const {
    const auto found = byPath.find(path);
    return found != byPath.end() ? found->second : nullptr;
  }
};

void Refuse(httplib::Response& response, int status, const std::string& text) {
  response.status = status;
  response.set_content(SandboxJsonService::ErrorBody(status, text).dump(), "application/json");
}

// The request's Content-Length when it has one; false for one that is no length (or several
// that differ), which is refused.
bool ContentLength(const httplib::Request& request, std::optional<uint64_t>& length) {
  length.reset();
  const size_t count = request.get_header_value_count("Content-Length");
  for (size_t i = 0; i < count; ++i) {
    const std::string text = request.get_header_value("Content-Length", i);
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    if (length && *length != value) return false;
    length = value;
  }
  return true;
}

// Whether the library reads a body for the request's method (else a body is left on the wire).
bool ReadsBody(const httplib::Request& request) {
  const std::string& m = request.method;
  return m == "POST" || m == "PUT" || m == "PATCH" || m == "PRI" ||
         (m == "DELETE" && request.has_header("Content-Length"));
}

}  // namespace

SandboxHttpServer::SandboxHttpServer(std::optional<std::filesystem::path> patchFolder,
                                     std::map<std::string, Json> json,
                                     MessageJson::Resolver resolve,
                                     const std::function<void(const std::string&)>& log,
                                     Limits limits,
                                     const std::vector<SandboxJsonService::Mount>& services)
    : server_(std::make_unique<Server>(limits)) {
  if (patchFolder && !server_->set_mount_point("/patch", patchFolder->string())) {
    throw std::runtime_error("the patch folder " + patchFolder->string() + " does not exist");
  }
  auto mounted = std::make_shared<Services>();
  for (const SandboxJsonService::Mount& mount : services) {
    auto entry = std::make_unique<Services::Entry>();
    entry->mount = mount;
    entry->service = mount.kind->make(mount.config);  // fresh state for this run
    for (const auto& [path, operation] : mount.paths) mounted->byPath.emplace(path, entry.get());
    mounted->entries.push_back(std::move(entry));
  }
  const size_t maxPayload = limits.maxPayload;
  const auto limitOf = [mounted, maxPayload](const std::string& path) {
    const Services::Entry* entry = mounted->Find(path);
    return entry != nullptr && entry->mount.maxBody != 0
               ? std::min(entry->mount.maxBody, maxPayload)
               : maxPayload;
  };

  // Before any body is read, on every path: a body past the limit is refused unread, and the
  // stream is told how much body the request may still bring.
  const auto check = [limitOf](const httplib::Request& request, httplib::Response& response) {
    std::optional<uint64_t> length;
    if (!ContentLength(request, length)) {
      t_closeAfter = true;
      Refuse(response, 400, "the request's Content-Length is no length");
      return false;
    }
    const size_t limit = limitOf(request.path);
    if (length && *length > limit) {
      t_closeAfter = true;
      Refuse(response, 413, "the body is longer than " + std::to_string(limit) + " bytes");
      return false;
    }
    const bool chunked = request.has_header("Transfer-Encoding");
    if (!ReadsBody(request)) {
      // Not read, so not to be taken for the next request either.
      if (chunked || length.value_or(0) > 0) t_closeAfter = true;
      t_stream->LimitBody(0, false);
    } else if (chunked) {
      // Chunk lines besides the body's bytes; the body itself is checked once read.
      t_stream->LimitBody(limit * 2 + 4096, true);
    } else {
      t_stream->LimitBody(length.value_or(0), false);
    }
    return true;
  };
  server_->set_expect_100_continue_handler(
      [check](const httplib::Request& request, httplib::Response& response) {
        return check(request, response) ? 100 : response.status;
      });
  server_->set_pre_routing_handler(
      [check](const httplib::Request& request, httplib::Response& response) {
        return check(request, response) ? httplib::Server::HandlerResponse::Unhandled
                                        : httplib::Server::HandlerResponse::Handled;
      });
  // A chunked body that ran past its room failed as a bad request; it is refused as too long.
  server_->set_error_handler(httplib::Server::HandlerWithResponse(
      [](const httplib::Request&, httplib::Response& response) {
        if (t_stream != nullptr && t_stream->OverCap() && response.status != 413) {
          t_closeAfter = true;
          Refuse(response, 413, "the body is too long");
        } else if (t_stream != nullptr && t_stream->HeadersOver()) {
          t_closeAfter = true;
          Refuse(response, 431, "the headers are too long");
        }
        return httplib::Server::HandlerResponse::Unhandled;
      }));

  // Every path past the patch folder, once the body is read: the JSON answers and services by
  // exact path; anything else is 404.
  const auto route = [json = std::move(json), resolve = std::move(resolve), log, mounted, limitOf](
                         const httplib::Request& request, httplib::Response& response) {
    // A chunked body is measured once read.
    const size_t limit = limitOf(request.path);
    if (request.body.size() > limit) {
      t_closeAfter = true;
      return Refuse(response, 413, "the body is longer than " + std::to_string(limit) + " bytes");
    }
    if (const auto mount = mounted->byPath.find(request.path); mount != mounted->byPath.end()) {
      Services::Entry* entry = mount->second;
      if (request.method != "POST") return Refuse(response, 405, "a service takes a POST");
      Json body;
      try {
        body = Json::parse(request.body);
      } catch (const Json::exception& e) {
        return Refuse(response, 400, std::string("malformed JSON: ") + e.what());
      }
      if (!body.is_object()) return Refuse(response, 400, "malformed JSON: expected an object");
      if (const auto& key = entry->mount.key) {
        const auto found = body.find(key->field);
        if (found == body.end() || !found->is_string() || found->get<std::string>() != key->value) {
          if (log)
            log("http " + request.path + ": the key \"" + key->field + "\" is missing or wrong");
          if (key->refusal) return response.set_content(key->refusal->dump(), "application/json");
          return Refuse(response, 403, "the key \"" + key->field + "\" is missing or wrong");
        }
        body.erase(key->field);
      }
      const std::string& operation = entry->mount.paths.at(request.path);
      try {
        const std::lock_guard lock(entry->mutex);
        response.set_content(entry->service->Handle(operation, body).dump(), "application/json");
      } catch (const SandboxJsonService::Refusal& e) {
        Refuse(response, e.Status(), e.what());
      } catch (const std::exception& e) {
        if (log) log("http " + request.path + ": " + e.what());
        Refuse(response, 500, e.what());
      }
      return;
    }
    const auto found = json.find(request.path);
    if (found == json.end()) {
      if (request.method == "GET") {
        if (std::optional<std::string> picture = SandboxPicture::ForPath(request.path)) {
          return response.set_content(*picture, "image/png");
        }
      }
      response.status = 404;
      return;
    }
    // JSON answers take a POST (with any body) as they take a GET.
    try {
      response.set_content(MessageJson::Substitute(found->second, resolve).dump(),
                           "application/json");
    } catch (const std::exception& e) {
      if (log) log("http " + request.path + ": " + e.what());
      response.status = 500;
    }
  };
  server_->Get(".*", route);
  server_->Post(".*", route);
  server_->set_logger([log](const httplib::Request& request, const httplib::Response& response) {
    if (log)
      log("http " + request.method + " " + request.path + ": " + std::to_string(response.status));
  });
}

void SandboxHttpServer::PacePatch(const std::string& under, std::chrono::milliseconds delay) {
  std::string prefix = "/patch/" + under;
  if (!prefix.ends_with('/')) prefix += '/';
  server_->set_file_request_handler(
      [prefix, delay](const httplib::Request& request, httplib::Response&) {
        if (request.path.starts_with(prefix)) std::this_thread::sleep_for(delay);
      });
}

SandboxHttpServer::~SandboxHttpServer() {
  Stop();
}

void SandboxHttpServer::Start(uint16_t port) {
  errno = 0;
  const int bound = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                              : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    const int error = errno;
    throw std::runtime_error(
        "cannot listen for HTTP on 127.0.0.1:" + std::to_string(port) +
        (error != 0 ? std::string(": ") + std::strerror(error) : std::string()));
  }
  port_ = static_cast<uint16_t>(bound);
  auto ended = std::make_shared<std::atomic<bool>>(false);
  thread_ = std::thread([this, ended] {
    server_->listen_after_bind();
    *ended = true;
  });
  // A stop before the thread runs its loop would not reach it; start returns once it runs.
  while (!server_->is_running() && !*ended)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void SandboxHttpServer::Stop() {
  if (server_) server_->Close();
  if (thread_.joinable()) thread_.join();
}
