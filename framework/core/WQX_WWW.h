#pragma once
// WQX_WWW: one HTTP request as a frame-stepped task (Load) with one callback for progress, success
// and failure:
//   progress  (id, 0..1, null, "")            once per frame from the second frame on
//   success   (id, 1.0, the request, "")      read the body from the request during this call only
//   failure   (id, 1.0, null, error text)
// The final call is recognised by a request or a non-empty error text; a progress call may carry
// 1.0 before it. A cancelled request reports nothing more. Beyond the platform's connect and
// low-speed limits (WebRequest) a request has a total time-out only when its caller sets one, and
// it never retries.
//
// The body can be written to a file, plain or enciphered with the data cipher, at once (replacing
// the file whole) or through the background writer. A write at once that fails is reported as a
// failure with the write's error text; a background write is only queued when success is reported.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/core/AnyValue.h"
#include "framework/core/WebRequest.h"

class WQX_WWW : public std::enable_shared_from_this<WQX_WWW> {
 public:
  enum class ERROR { Canceled = 0, NormalError = 1 };
  using delegateCallback =
      std::function<void(int id, float progress, const WebRequest* www, const std::string& error)>;

  WQX_WWW(int id, std::string url, delegateCallback callback);
  // The bundle version does not change the request.
  WQX_WWW(int id, std::string url, int bundleVersion, delegateCallback callback);

  // POST of form fields, one per entry in the map's order.
  void SetPost(const std::map<std::string, std::string>& fields);
  // POST of raw body bytes with exactly these request headers.
  void SetPost(std::vector<uint8_t> body, std::map<std::string, std::string> headers);
  void SetPost(WebForm form);
  void SetParams(ValueArray values) { mParams = std::move(values); }
  // A request whose answer's body passes bytes fails (WebRequest's body limit), as soon as it
  // does; call before Load.
  void SetBodyLimit(int64_t bytes) { mBodyLimit = bytes; }
  // A request that has not ended within this time fails (WebRequest's total time-out); 0 is none.
  // Call before Load.
  void SetTimeout(long milliseconds) { mTimeoutMs = milliseconds; }
  const std::optional<ValueArray>& Params() const { return mParams; }

  // Writes the response body to path before success is reported (an empty path writes nothing).
  void WriteToFile(std::string path, bool background);
  // The same, enciphered with the data cipher under the caller's 8-character key.
  void WriteToFileEncrypt(std::string path, std::string key, bool background);

  // Nothing is reported from now on; the task ends at its next step.
  void Cancel();
  // The request's run; start it on a component. The request keeps itself alive while it runs when
  // it is owned by a shared_ptr; otherwise its owner must.
  engine::Task Load();

  int id() const { return mID; }
  const std::string& url() const { return mURL; }

 private:
  static engine::Task Run(std::shared_ptr<WQX_WWW> keepAlive, WQX_WWW* self);
  // Empty on success, else the reason the body was not written.
  std::string WriteBody(const std::vector<uint8_t>& body) const;

  int mID;
  std::string mURL;
  std::unique_ptr<WebRequest> mWWW;
  delegateCallback mCallback;
  bool mIsCancel = false;
  bool mIsPost = false;
  std::optional<std::vector<uint8_t>> mPostData;
  std::optional<std::map<std::string, std::string>> mPostHeader;
  std::optional<WebForm> mPostForm;
  bool mIsWriteFile = false;
  std::string mWriteFilePath;
  bool mIsWriteBackground = false;
  std::string mWriteToFileEncryptKey;
  std::optional<ValueArray> mParams;
  int64_t mBodyLimit = WebRequest::kNoBodyLimit;
  long mTimeoutMs = WebRequest::kNoTimeout;
};
