#pragma once
// WebRequest: one HTTP (or file-scheme) transfer, the platform request under the framework's web
// requests and bundle downloads. It runs over libcurl's multi interface and moves only when its
// owner calls Poll, once per frame, which never blocks.
//
// What the callers above it do not do, it does:
//   - time-outs: a connection that is not made within the connect time-out, or a transfer slower
//     than the low-speed limit for the low-speed time, ends with an error, so a dead server cannot
//     hold a request forever;
//   - an HTTP status of 400 or more is an error ("404 Not Found"), so error pages never pass for
//     content;
//   - redirects are followed to http and https only; TLS peers are verified;
//   - a body limit, when given, ends a longer response with an error at the limit, so a server
//     cannot fill memory or the disk past what the caller expects;
//   - a total time-out, when given, ends a request that has not finished within it (a server that
//     drips its answer stays above the low-speed limit for as long as it likes).
// Raw POSTs carry the caller's headers and no defaults of the client beyond Host and
// Content-Length.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Form fields, sent as application/x-www-form-urlencoded in the order they were added.
class WebForm {
 public:
  void AddField(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
  }
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

class WebRequest {
 public:
  struct Settings {
    long connectTimeoutMs = 30000;
    long lowSpeedLimitBytesPerSecond = 1;
    long lowSpeedTimeSeconds = 60;
    long maxRedirects = 10;
  };
  // The time-outs of requests made from now on.
  static Settings& settings();

  // A body limit below 0 is none.
  static constexpr int64_t kNoBodyLimit = -1;
  // What an answer of a JSON service may hold: a page of a board, a support answer, a web text.
  // Far more than any of them, and little enough to parse within a frame.
  static constexpr int64_t kJsonAnswerLimit = 256 * 1024;
  // A total time-out of 0 is none.
  static constexpr long kNoTimeout = 0;
  static std::unique_ptr<WebRequest> Get(std::string url, int64_t bodyLimit = kNoBodyLimit,
                                         long totalTimeoutMs = kNoTimeout);
  // A GET whose body is not kept: each piece goes to the sink as it arrives, at most
  // fragmentBytes at a time (downloads streamed to disk). A sink that answers false ends the
  // transfer with an error.
  using BodySink = std::function<bool(std::span<const uint8_t> piece)>;
  static std::unique_ptr<WebRequest> GetStreamed(std::string url, BodySink sink,
                                                 long fragmentBytes = 4096,
                                                 int64_t bodyLimit = kNoBodyLimit);
  // Whether url names an http or https resource (the scheme in any letter case).
  static bool IsHttpURL(std::string_view url);
  static std::unique_ptr<WebRequest> PostForm(std::string url, const WebForm& form,
                                              int64_t bodyLimit = kNoBodyLimit,
                                              long totalTimeoutMs = kNoTimeout);
  static std::unique_ptr<WebRequest> PostBody(std::string url, std::vector<uint8_t> body,
                                              const std::map<std::string, std::string>& headers,
                                              int64_t bodyLimit = kNoBodyLimit,
                                              long totalTimeoutMs = kNoTimeout);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Runs the transfer as far as it goes now.
  void Poll();
  bool isDone() const { return done_; }
  // Empty while running and after success.
  const std::string& error() const { return error_; }
  // The transfer ended on one of its time-outs (the connect, low-speed or total time-out).
  bool timedOut() const { return timedOut_; }
  // The share of the body received, 0 to 1 (0 while the length is unknown, 1 once done).
  float progress() const;
  const std::vector<uint8_t>& bytes() const { return body_; }
  // The body as UTF-8 text.
  std::string text() const;
  // The length the response announces (content-length), -1 while unknown or without one.
  int64_t contentLength() const;
  // The HTTP status; 0 for file URLs and before the status line.
  long responseCode() const { return status_; }
  const std::string& url() const { return url_; }

 private:
  struct PassKey {
    explicit PassKey() = default;
  };

 public:
  WebRequest(PassKey, std::string url);

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  void Start();
  void SetTotalTimeout(long milliseconds);
  void Finish(int result);
  // Counts a piece of the body against the limit; false when it would pass it.
  bool WithinLimit(size_t bytes);

  std::string url_;
  void* easy_ = nullptr;
  void* multi_ = nullptr;
  void* headers_ = nullptr;
  std::string postFields_;
  std::vector<uint8_t> postBody_;
  std::vector<uint8_t> body_;
  BodySink sink_;
  std::string statusText_;
  std::string error_;
  char errorBuffer_[256] = {};
  long status_ = 0;
  bool done_ = false;
  int64_t bodyLimit_ = kNoBodyLimit;
  int64_t received_ = 0;
  bool overLimit_ = false;
  bool timedOut_ = false;
};
