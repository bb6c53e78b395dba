#include "framework/core/WQX_AssetBundle.h"

#include "engine/core/Ref.h"
#include "framework/core/WQX_Bytes.h"
#include "framework/core/WQX_File.h"
#include "framework/core/WebRequest.h"
#include "kvl/data/Format.h"

WQX_AssetBundle::WQX_AssetBundle(std::string id, std::string url, delegateProgress onProgress,
                                 delegateComplete onComplete, delegateError onError)
    : mLoadCompleteHandler(std::move(onComplete)),
      mInProgressHander(std::move(onProgress)),
      mOnErrorHandler(std::move(onError)),
      mID(std::move(id)),
      mLoadType(LOADTYPE::URL),
      mURL(std::move(url)) {}

WQX_AssetBundle::WQX_AssetBundle(std::string id, std::vector<uint8_t> bytes,
                                 delegateProgress onProgress, delegateComplete onComplete,
                                 delegateError onError)
    : mLoadCompleteHandler(std::move(onComplete)),
      mInProgressHander(std::move(onProgress)),
      mOnErrorHandler(std::move(onError)),
      mID(std::move(id)),
      mLoadType(LOADTYPE::BYTES),
      mBytesArray(std::move(bytes)) {}

WQX_AssetBundle::WQX_AssetBundle(std::string id, std::vector<uint8_t> encryptedBytes,
                                 std::string desKey, delegateProgress onProgress,
                                 delegateComplete onComplete, delegateError onError)
    : mLoadCompleteHandler(std::move(onComplete)),
      mInProgressHander(std::move(onProgress)),
      mOnErrorHandler(std::move(onError)),
      mID(std::move(id)),
      mLoadType(LOADTYPE::ENCRYPTED_BYTES),
      mDesKey(std::move(desKey)),
      mBytesArray(std::move(encryptedBytes)) {}

void WQX_AssetBundle::WriteToFile(std::string path, bool background) {
  mIsWriteFile = true;
  mWriteFilePath = std::move(path);
  mIsWriteBackground = background;
}

bool WQX_AssetBundle::InternalWriteToFile(const std::vector<uint8_t>& bytes) const {
  if (mWriteFilePath.empty()) return false;
  if (mIsWriteBackground) {
    WQX_File::BytesToFileBackground(mWriteFilePath, bytes);
    return true;
  }
  return WQX_Bytes::BytesToFile(mWriteFilePath, bytes);
}

void WQX_AssetBundle::Cancel() {
  mIsCancel = true;
  mLoadCompleteHandler = nullptr;
  mInProgressHander = nullptr;
  mOnErrorHandler = nullptr;
}

void WQX_AssetBundle::Fail(const std::string& text) {
  mIsError = true;
  mErrorText += text;
}

engine::Task WQX_AssetBundle::Load() {
  return Run(weak_from_this().lock(), this);
}

engine::Task WQX_AssetBundle::Run(std::shared_ptr<WQX_AssetBundle> keepAlive,
                                  WQX_AssetBundle* self) {
  (void)keepAlive;
  WQX_AssetBundle& job = *self;
  job.mIsError = false;
  job.mErrorText.clear();
  switch (job.mLoadType) {
    case LOADTYPE::NONE:
      job.Fail("(1)LOADTYPE is NONE ");
      break;
    case LOADTYPE::URL:
      co_await job.LoadURL();
      break;
    case LOADTYPE::BYTES:
      if (job.mBytesArray.empty()) {
        job.Fail("(2)Bytes array is Null or Empty!");
      } else {
        co_await job.LoadMemory(job.mBytesArray, "(4)bundle is null");
      }
      break;
    case LOADTYPE::ENCRYPTED_BYTES: {
      if (job.mBytesArray.empty() || job.mDesKey.empty()) {
        job.Fail(KVL::Format("(2)Bytes is null or key is invalid(key of {0} characters)",
                             job.mDesKey.size()));
        break;
      }
      std::vector<uint8_t> plain;
      if (!WQX_Bytes::BytesDESDecrypt(job.mBytesArray, job.mDesKey, plain)) {
        job.mIsError = true;
        job.mErrorText = "(3)" + WQX_Bytes::ErrorMessage();
      }
      co_await engine::NextFrame{};
      if (job.mIsError || job.mIsCancel) break;
      if (plain.empty()) {
        job.Fail("(4)Decrypt bytes is null");
        break;
      }
      co_await job.LoadMemory(std::move(plain), "(6)bundle is null");
      break;
    }
  }
  if (job.mIsError && job.mOnErrorHandler && !job.mIsCancel)
    job.mOnErrorHandler(job.mID, job.mErrorText);
}

engine::Task WQX_AssetBundle::LoadURL() {
  if (mURL.empty()) {
    Fail("(2)URL is Null or Empty");
    co_return;
  }
  // The version makes a new address, so a new version is never answered from a cache on the way.
  const std::string address = mVersion < 1 ? mURL : KVL::Format("{0}?refresh={1}", mURL, mVersion);
  std::unique_ptr<WebRequest> download = WebRequest::Get(address);
  for (;;) {
    if (mIsCancel) co_return;
    download->Poll();
    if (!download->error().empty()) {
      Fail("(3)" + download->error());
      co_return;
    }
    if (mInProgressHander) mInProgressHander(mID, download->progress());
    if (download->isDone()) break;
    co_await engine::NextFrame{};
  }
  if (mIsCancel) co_return;
  const std::vector<uint8_t>& body = download->bytes();
  engine::AssetBundle* bundle =
      engine::AssetBundle::LoadFromMemory(std::string(body.begin(), body.end()));
  if (bundle == nullptr) {
    Fail("(4)bundle is null!");
    co_return;
  }
  if (mIsWriteFile) InternalWriteToFile(body);
  if (mLoadCompleteHandler) mLoadCompleteHandler(mID, bundle);
}

engine::Task WQX_AssetBundle::LoadMemory(std::vector<uint8_t> bytes, const char* nullText) {
  engine::Ref<engine::AssetBundleCreateRequest> request =
      &engine::AssetBundle::LoadFromMemoryAsync(std::string(bytes.begin(), bytes.end()));
  bytes.clear();
  for (;;) {
    if (mIsCancel) co_return;
    engine::AssetBundleCreateRequest* pending = request.get();
    if (pending == nullptr) {
      Fail(nullText);
      co_return;
    }
    if (mInProgressHander) mInProgressHander(mID, pending->progress());
    if (pending->isDone()) break;
    co_await engine::NextFrame{};
  }
  if (mIsCancel) co_return;
  engine::AssetBundle* bundle = request->assetBundle();
  if (bundle == nullptr) {
    Fail(nullText);
    co_return;
  }
  if (mLoadCompleteHandler) mLoadCompleteHandler(mID, bundle);
}
