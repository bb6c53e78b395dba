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
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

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
  }
  // Whether a read of the current request failed for its deadline.
  bool Late() const { return late_; }

  bool is_readable() const override { return offset_ < filled_ || WaitForRead(); }
  bool is_writable() const override { return WaitFor(fd_, POLLOUT, writeTimeout_); }

  ssize_t read(char* ptr, size_t size) override {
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
    return read(ptr, size);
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

  int fd_;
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
      if (!ret || closed || stream.Late()) break;
    }
    return ret;
  }

  static std::chrono::milliseconds Duration(time_t sec, time_t usec) {
    return std::chrono::milliseconds(static_cast<int64_t>(sec) * 1000 +
                                     static_cast<int64_t>(usec) / 1000);
  }

  Limits limits_;
  Connections connections_;
};

// ---- set-up and running.

SandboxHttpServer::SandboxHttpServer(std::optional<std::filesystem::path> patchFolder,
                                     std::map<std::string, Json> json,
                                     MessageJson::Resolver resolve,
                                     const std::function<void(const std::string&)>& log,
                                     Limits limits)
    : server_(std::make_unique<Server>(limits)) {
  if (patchFolder && !server_->set_mount_point("/patch", patchFolder->string())) {
    throw std::runtime_error("the patch folder " + patchFolder->string() + " does not exist");
  }
  // The JSON answers by exact path, before the patch folder and the 404.
  server_->set_pre_routing_handler(
      [json = std::move(json), resolve = std::move(resolve), log](const httplib::Request& request,
                                                                  httplib::Response& response) {
        const auto found = json.find(request.path);
        // JSON services answer a POST (with any body) as they answer a GET.
        if (found == json.end() || (request.method != "GET" && request.method != "POST"))
          return httplib::Server::HandlerResponse::Unhandled;
        try {
          response.set_content(MessageJson::Substitute(found->second, resolve).dump(),
                               "application/json");
        } catch (const std::exception& e) {
          if (log) log("http " + request.path + ": " + e.what());
          response.status = 500;
        }
        return httplib::Server::HandlerResponse::Handled;
      });
  server_->set_logger([log](const httplib::Request& request, const httplib::Response& response) {
    if (log)
      log("http " + request.method + " " + request.path + ": " + std::to_string(response.status));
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
