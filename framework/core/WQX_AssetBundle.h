#pragma once
// WQX_AssetBundle: one asset-bundle load job: downloads the bundle at a URL (a plain download, no
// local bundle cache) as a frame-stepped task and loads it from the downloaded bytes. Progress is
// reported every frame while the download runs; the end is either the loaded bundle or an error:
//   "(2)URL is Null or Empty"    no URL
//   "(3)" + the download's error
//   "(4)bundle is null!"         the bytes are no bundle (the engine's warning says why)
// Nothing is reported once the job is cancelled. Every callback is optional.
#include <functional>
#include <memory>
#include <string>

#include "engine/bundles/AssetBundle.h"
#include "engine/tasks/Task.h"

class WQX_AssetBundle : public std::enable_shared_from_this<WQX_AssetBundle> {
 public:
  using delegateProgress = std::function<void(const std::string& id, float progress)>;
  using delegateComplete = std::function<void(const std::string& id, engine::AssetBundle* bundle)>;
  using delegateError = std::function<void(const std::string& id, const std::string& error)>;

  WQX_AssetBundle(std::string id, std::string url, delegateProgress onProgress,
                  delegateComplete onComplete, delegateError onError);

  // The job; start it on a component. It keeps itself alive while it runs when it is owned by a
  // shared_ptr; otherwise its owner must.
  engine::Task Load();
  void Cancel() { mIsCancel = true; }
  const std::string& id() const { return mID; }

 private:
  static engine::Task Run(std::shared_ptr<WQX_AssetBundle> keepAlive, WQX_AssetBundle* self);

  std::string mID;
  std::string mURL;
  bool mIsCancel = false;
  delegateProgress mOnProgress;
  delegateComplete mOnComplete;
  delegateError mOnError;
};
