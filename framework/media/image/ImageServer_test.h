#pragma once
// Test helper: an HTTP server on loopback in this process that serves pictures by name under
// "/img/", counts what it is asked, and can hold its answers: while holding, every request waits
// until the next Release after its arrival (or until Open ends the holding). Under "/endless/" it
// sends bytes for as long as it runs, under "/drip/" one byte every 20 ms, and under "/silent/" it
// accepts the request and answers nothing.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ImageServer {
 public:
  ImageServer() {
    server_.Get(R"(/img/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1];
      std::unique_lock<std::mutex> lock(mutex_);
      ++hits_[name];
      ++active_;
      maxActive_ = std::max(maxActive_, active_);
      started_.push_back(name);
      // Held answers wait for a release (or give up after a while, so a failing test still ends).
      const int arrival = releases_;
      released_.wait_for(lock, std::chrono::seconds(10),
                         [this, arrival] { return !hold_ || releases_ > arrival || stopping_; });
      const auto it = files_.find(name);
      if (it == files_.end()) {
        res.status = 404;
      } else {
        res.set_content(std::string(it->second.begin(), it->second.end()),
                        "application/octet-stream");
      }
      --active_;
      ended_.push_back(name);
    });
    server_.Get(R"(/endless/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      Count(req.matches[1]);
      res.set_chunked_content_provider(
          "application/octet-stream", [this](size_t, httplib::DataSink& sink) {
            const std::string piece(64 * 1024, 'e');
            return !Stopping() && sink.write(piece.data(), piece.size());
          });
    });
    server_.Get(R"(/drip/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      Count(req.matches[1]);
      res.set_chunked_content_provider("application/octet-stream",
                                       [this](size_t, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                         return !Stopping() && sink.write("d", 1);
                                       });
    });
    server_.Get(R"(/silent/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      Count(req.matches[1]);
      while (!Stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.status = 503;
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ImageServer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  ImageServer(const ImageServer&) = delete;
  ImageServer& operator=(const ImageServer&) = delete;

  std::string Url(const std::string& name, const std::string& under = "img") const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + under + "/" + name;
  }
  void Put(const std::string& name, std::vector<uint8_t> bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_[name] = std::move(bytes);
  }
  void Hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    hold_ = true;
  }
  // Answers the requests waiting now; later ones are held again.
  void Release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++releases_;
    }
    released_.notify_all();
  }
  // Answers everything from now on.
  void Open() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      hold_ = false;
    }
    released_.notify_all();
  }
  int Hits(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    return hits_[name];
  }
  int Active() {
    std::lock_guard<std::mutex> lock(mutex_);
    return active_;
  }
  int MaxActive() {
    std::lock_guard<std::mutex> lock(mutex_);
    return maxActive_;
  }
  // Names in the order their requests arrived, and in the order they were answered.
  std::vector<std::string> Started() {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
  }
  std::vector<std::string> Ended() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_;
  }

 private:
  void Count(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++hits_[name];
  }
  bool Stopping() {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopping_;
  }

  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::string, std::vector<uint8_t>> files_;
  std::map<std::string, int> hits_;
  std::vector<std::string> started_;
  std::vector<std::string> ended_;
  int active_ = 0;
  int maxActive_ = 0;
  bool hold_ = false;
  int releases_ = 0;
  bool stopping_ = false;
  int port_ = 0;
};
