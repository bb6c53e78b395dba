#pragma once
// WQX_AssetBundle: one asset-bundle load job, a frame-stepped task that makes a bundle from
//   URL              a download (a version of 1 or more asks for "{url}?refresh={version}"; the
//                    engine keeps no download cache, so every load downloads), optionally writing
//                    the downloaded bytes to a file, directly or through the background writer
//   BYTES            bytes in memory, over the engine's asynchronous load
//   ENCRYPTED_BYTES  bytes enciphered with the data cipher (DES-CBC, PKCS#7, key and IV the key's
//                    8 ASCII bytes), deciphered first
// Progress is reported every frame while loading; the end is one call of the complete handler with
// the bundle, or of the error handler with the text the failed steps appended:
//   "(1)LOADTYPE is NONE "
//   URL:             "(2)URL is Null or Empty", "(3)" + the download's error, "(4)bundle is null!"
//   BYTES:           "(2)Bytes array is Null or Empty!", "(4)bundle is null"
//   ENCRYPTED_BYTES: "(2)Bytes is null or key is invalid(...)", "(3)" + the cipher's error,
//                    "(4)Decrypt bytes is null", "(6)bundle is null"
// The key never appears in a text: "(2)" names only its length. A cancelled job reports nothing
// and drops its handlers. Every handler is optional. A second Load starts over from the
// constructor's settings.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/AssetBundle.h"
#include "engine/tasks/Task.h"

class WQX_AssetBundle : public std::enable_shared_from_this<WQX_AssetBundle> {
 public:
  enum class LOADTYPE : int32_t { NONE = 0, URL = 1, BYTES = 2, ENCRYPTED_BYTES = 3 };

  using delegateProgress = std::function<void(const std::string& id, float progress)>;
  using delegateComplete = std::function<void(const std::string& id, engine::AssetBundle* bundle)>;
  using delegateError = std::function<void(const std::string& id, const std::string& error)>;

  WQX_AssetBundle(std::string id, std::string url, delegateProgress onProgress,
                  delegateComplete onComplete, delegateError onError);
  WQX_AssetBundle(std::string id, std::vector<uint8_t> bytes, delegateProgress onProgress,
                  delegateComplete onComplete, delegateError onError);
  WQX_AssetBundle(std::string id, std::vector<uint8_t> encryptedBytes, std::string desKey,
                  delegateProgress onProgress, delegateComplete onComplete, delegateError onError);

  // The cache version of a URL job; below 1 asks for the plain address.
  void SetVersion(int32_t version) { mVersion = version; }
  // Writes the downloaded bytes of a URL job to path, through the background writer or directly.
  void WriteToFile(std::string path, bool background);
  void WriteToFile(std::string path) { WriteToFile(std::move(path), false); }
  // False without a path; queued (true) in background mode; else the direct write's result.
  bool InternalWriteToFile(const std::vector<uint8_t>& bytes) const;

  // Nothing is reported from now on; the handlers are dropped.
  void Cancel();
  // The job; start it on a component. It keeps itself alive while it runs when it is owned by a
  // shared_ptr; otherwise its owner must.
  engine::Task Load();

  const std::string& id() const { return mID; }
  LOADTYPE loadType() const { return mLoadType; }
  bool isCancelled() const { return mIsCancel; }

 private:
  static engine::Task Run(std::shared_ptr<WQX_AssetBundle> keepAlive, WQX_AssetBundle* self);
  engine::Task LoadURL();
  // The asynchronous load of bytes; nullText when it gives no bundle.
  engine::Task LoadMemory(std::vector<uint8_t> bytes, const char* nullText);
  void Fail(const std::string& text);

  delegateComplete mLoadCompleteHandler;
  delegateProgress mInProgressHander;
  delegateError mOnErrorHandler;
  std::string mID;
  LOADTYPE mLoadType = LOADTYPE::NONE;
  int32_t mVersion = 0;
  std::string mURL;
  std::string mDesKey;
  std::vector<uint8_t> mBytesArray;
  bool mIsCancel = false;
  bool mIsWriteFile = false;
  std::string mWriteFilePath;
  bool mIsWriteBackground = false;

  bool mIsError = false;
  std::string mErrorText;
};
