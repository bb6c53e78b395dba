#include "framework/core/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "framework/core/WQX_Text.h"

namespace {

CURL* Easy(void* handle) {
  return static_cast<CURL*>(handle);
}
CURLM* Multi(void* handle) {
  return static_cast<CURLM*>(handle);
}

bool HasHeader(const std::map<std::string, std::string>& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& header) {
    return header.first.size() == name.size() &&
           std::equal(name.begin(), name.end(), header.first.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  });
}

void AddHeader(void*& list, const std::string& line) {
  list = curl_slist_append(static_cast<curl_slist*>(list), line.c_str());
}

}  // namespace

WebRequest::Settings& WebRequest::settings() {
  static Settings settings;
  return settings;
}

WebRequest::WebRequest(PassKey, std::string url) : url_(std::move(url)) {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
  easy_ = curl_easy_init();
  multi_ = curl_multi_init();
  if (easy_ == nullptr || multi_ == nullptr) return;
  CURL* easy = Easy(easy_);
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings().maxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings().connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings().lowSpeedLimitBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, settings().lowSpeedTimeSeconds);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
}

WebRequest::~WebRequest() {
  if (multi_ != nullptr && easy_ != nullptr) curl_multi_remove_handle(Multi(multi_), Easy(easy_));
  if (easy_ != nullptr) curl_easy_cleanup(Easy(easy_));
  if (multi_ != nullptr) curl_multi_cleanup(Multi(multi_));
  curl_slist_free_all(static_cast<curl_slist*>(headers_));
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, int64_t bodyLimit,
                                            long totalTimeoutMs) {
  auto request = std::make_unique<WebRequest>(PassKey{}, std::move(url));
  request->bodyLimit_ = bodyLimit;
  request->SetTotalTimeout(totalTimeoutMs);
  request->Start();
  return request;
}

std::unique_ptr<WebRequest> WebRequest::GetStreamed(std::string url, BodySink sink,
                                                    long fragmentBytes, int64_t bodyLimit) {
  auto request = std::make_unique<WebRequest>(PassKey{}, std::move(url));
  request->sink_ = std::move(sink);
  request->bodyLimit_ = bodyLimit;
  if (CURL* easy = Easy(request->easy_)) curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, fragmentBytes);
  request->Start();
  return request;
}

std::unique_ptr<WebRequest> WebRequest::PostForm(std::string url, const WebForm& form,
                                                 int64_t bodyLimit, long totalTimeoutMs) {
  auto request = std::make_unique<WebRequest>(PassKey{}, std::move(url));
  request->bodyLimit_ = bodyLimit;
  request->SetTotalTimeout(totalTimeoutMs);
  if (CURL* easy = Easy(request->easy_)) {
    for (const auto& [name, value] : form.fields()) {
      char* escapedName = curl_easy_escape(easy, name.data(), static_cast<int>(name.size()));
      char* escapedValue = curl_easy_escape(easy, value.data(), static_cast<int>(value.size()));
      if (!request->postFields_.empty()) request->postFields_ += '&';
      request->postFields_ +=
          std::string(escapedName ? escapedName : "") + "=" + (escapedValue ? escapedValue : "");
      curl_free(escapedName);
      curl_free(escapedValue);
    }
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request->postFields_.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->postFields_.c_str());
    AddHeader(request->headers_, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, request->headers_);
  }
  request->Start();
  return request;
}

std::unique_ptr<WebRequest> WebRequest::PostBody(std::string url, std::vector<uint8_t> body,
                                                 const std::map<std::string, std::string>& headers,
                                                 int64_t bodyLimit, long totalTimeoutMs) {
  auto request = std::make_unique<WebRequest>(PassKey{}, std::move(url));
  request->bodyLimit_ = bodyLimit;
  request->SetTotalTimeout(totalTimeoutMs);
  request->postBody_ = std::move(body);
  if (CURL* easy = Easy(request->easy_)) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request->postBody_.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->postBody_.data());
    for (const auto& [name, value] : headers) {
      // "Name;" is how the client sends a header with an empty value.
      AddHeader(request->headers_, value.empty() ? name + ";" : name + ": " + value);
    }
    // The client's own defaults would add to the caller's headers.
    for (const char* name : {"Content-Type", "Accept", "Expect"}) {
      if (!HasHeader(headers, name)) AddHeader(request->headers_, std::string(name) + ":");
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, request->headers_);
  }
  request->Start();
  return request;
}

void WebRequest::SetTotalTimeout(long milliseconds) {
  if (milliseconds > 0 && easy_ != nullptr)
    curl_easy_setopt(Easy(easy_), CURLOPT_TIMEOUT_MS, milliseconds);
}

void WebRequest::Start() {
  if (easy_ == nullptr || multi_ == nullptr) {
    done_ = true;
    error_ = "The HTTP client could not be set up";
    return;
  }
  curl_multi_add_handle(Multi(multi_), Easy(easy_));
  Poll();
}

void WebRequest::Poll() {
  if (done_) return;
  int running = 0;
  const CURLMcode code = curl_multi_perform(Multi(multi_), &running);
  if (code != CURLM_OK) {
    done_ = true;
    error_ = curl_multi_strerror(code);
    return;
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == Easy(easy_))
      Finish(message->data.result);
  }
}

bool WebRequest::IsHttpURL(std::string_view url) {
  const size_t colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https";
}

bool WebRequest::WithinLimit(size_t bytes) {
  if (bodyLimit_ < 0) return true;
  if (static_cast<uint64_t>(received_) + bytes > static_cast<uint64_t>(bodyLimit_)) {
    overLimit_ = true;
    return false;
  }
  received_ += static_cast<int64_t>(bytes);
  return true;
}

void WebRequest::Finish(int result) {
  done_ = true;
  curl_easy_getinfo(Easy(easy_), CURLINFO_RESPONSE_CODE, &status_);
  if (overLimit_) {
    // A long error page is reported by its status, as it would be without a limit.
    error_ = status_ >= 400 ? (statusText_.empty() ? std::to_string(status_) : statusText_)
                            : "The response is longer than its limit of " +
                                  std::to_string(bodyLimit_) + " bytes";
  } else if (result != CURLE_OK) {
    error_ = errorBuffer_[0] != '\0' ? std::string(errorBuffer_)
                                     : curl_easy_strerror(static_cast<CURLcode>(result));
    timedOut_ = result == CURLE_OPERATION_TIMEDOUT;
  } else if (status_ >= 400) {
    error_ = statusText_.empty() ? std::to_string(status_) : statusText_;
  }
}

float WebRequest::progress() const {
  if (done_) return 1.0f;
  if (easy_ == nullptr) return 0.0f;
  curl_off_t received = 0;
  curl_off_t length = -1;
  curl_easy_getinfo(Easy(easy_), CURLINFO_SIZE_DOWNLOAD_T, &received);
  curl_easy_getinfo(Easy(easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (length <= 0) return 0.0f;
  return std::min(1.0f,
                  static_cast<float>(static_cast<double>(received) / static_cast<double>(length)));
}

int64_t WebRequest::contentLength() const {
  if (easy_ == nullptr) return -1;
  curl_off_t length = -1;
  curl_easy_getinfo(Easy(easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  return static_cast<int64_t>(length);
}

std::string WebRequest::text() const {
  return WQX_Text::ConvertUTF8BytesToString(body_);
}

size_t WebRequest::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  if (!request->WithinLimit(size * count)) return 0;  // the client ends the transfer
  if (request->sink_) {
    try {
      return request->sink_({reinterpret_cast<const uint8_t*>(data), size * count}) ? size * count
                                                                                    : 0;
    } catch (const std::exception&) {
      return 0;  // an exception must not cross the C client
    }
  }
  try {
    request->body_.insert(request->body_.end(), data, data + size * count);
  } catch (const std::exception&) {
    return 0;  // the client ends the transfer with a write error
  }
  return size * count;
}

// Keeps the text of the last status line ("404 Not Found"); redirects bring several.
size_t WebRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const size_t space = line.find(' ');
    request->statusText_ =
        space == std::string_view::npos ? std::string() : std::string(line.substr(space + 1));
  }
  return size * count;
}
