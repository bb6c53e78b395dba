#include "framework/core/WQX_AssetBundle.h"

#include "framework/core/WebRequest.h"

WQX_AssetBundle::WQX_AssetBundle(std::string id, std::string url, delegateProgress onProgress,
                                 delegateComplete onComplete, delegateError onError)
    : mID(std::move(id)),
      mURL(std::move(url)),
      mOnProgress(std::move(onProgress)),
      mOnComplete(std::move(onComplete)),
      mOnError(std::move(onError)) {}

engine::Task WQX_AssetBundle::Load() {
  return Run(weak_from_this().lock(), this);
}

engine::Task WQX_AssetBundle::Run(std::shared_ptr<WQX_AssetBundle> keepAlive,
                                  WQX_AssetBundle* self) {
  (void)keepAlive;
  WQX_AssetBundle& job = *self;
  if (job.mURL.empty()) {
    if (job.mOnError && !job.mIsCancel) job.mOnError(job.mID, "(2)URL is Null or Empty");
    co_return;
  }
  std::unique_ptr<WebRequest> download = WebRequest::Get(job.mURL);
  for (;;) {
    if (job.mIsCancel) co_return;
    download->Poll();
    if (!download->error().empty()) {
      if (job.mOnError) job.mOnError(job.mID, "(3)" + download->error());
      co_return;
    }
    if (job.mOnProgress) job.mOnProgress(job.mID, download->progress());
    if (download->isDone()) break;
    co_await engine::NextFrame{};
  }
  if (job.mIsCancel) co_return;
  const std::vector<uint8_t>& body = download->bytes();
  engine::AssetBundle* bundle =
      engine::AssetBundle::LoadFromMemory(std::string(body.begin(), body.end()));
  download.reset();
  if (bundle == nullptr) {
    if (job.mOnError) job.mOnError(job.mID, "(4)bundle is null!");
    co_return;
  }
  if (job.mOnComplete) job.mOnComplete(job.mID, bundle);
}
