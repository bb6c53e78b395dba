/*
 * Runs two bundle jobs one after the other in a single task on the parent component. Run awaits
 * the first job, whose callbacks leave their result in shared state: OnLoadComplete fills
 * mBundleInfo and mRealBundleData and raises mLoadedMainBundle, while Fail raises mIsFail. Run
 * then reads those flags to start the second job or to end. WriteToFile has to come before
 * BeginLoad, which chooses there between file and download. Both begin calls use shared_from_this,
 * so a shared_ptr must already own the package.
 */
#include "framework/core/WQX_AssetBundlePackage.h"

#include <filesystem>
#include <system_error>

#include "engine/assets/Resources.h"
#include "engine/tasks/TaskHandle.h"
#include "framework/core/WQX_Text.h"
#include "framework/core/WQX_XML.h"

void WQX_AssetBundlePackage::AssetBundleInfo::Clear() {
  BundleVersion = 0;
  AssetsSize = 0;
  BundleName.clear();
  BuildTime = KVL::DateTime::Now();
  mAssetInfos.clear();
}

WQX_AssetBundlePackage::WQX_AssetBundlePackage(engine::Component& parent, std::string url,
                                               delegateComplete onComplete,
                                               delegateProgress onProgress, delegateError onError)
    : WQX_AssetBundlePackage(parent, std::move(url), std::string(), std::move(onComplete),
                             std::move(onProgress), std::move(onError)) {}

WQX_AssetBundlePackage::WQX_AssetBundlePackage(engine::Component& parent, std::string url,
                                               std::string decryptKey, delegateComplete onComplete,
                                               delegateProgress onProgress, delegateError onError)
    : mOnProgressHandler(std::move(onProgress)),
      mOnCompleteHandler(std::move(onComplete)),
      mOnErrorHandler(std::move(onError)),
      mURL(std::move(url)),
      mDecryptKey(std::move(decryptKey)),
      mParent(&parent) {}

WQX_AssetBundlePackage::~WQX_AssetBundlePackage() = default;

void WQX_AssetBundlePackage::WriteToFile(std::string path) {
  if (path.empty()) return;
  mIsWriteFile = true;
  mWriteFilePath = std::move(path);
}

void WQX_AssetBundlePackage::WriteToFile(std::string path, bool background) {
  (void)background;
  WriteToFile(std::move(path));
}

void WQX_AssetBundlePackage::BeginLoad() {
  std::error_code ec;
  if (mIsWriteFile && std::filesystem::is_regular_file(mWriteFilePath, ec)) {
    mURL = "file://" + mWriteFilePath;
    mIsFileLoad = true;
    mIsWriteFile = false;
  }
  if (engine::Component* parent = mParent.get())
    parent->StartTask(Run(shared_from_this(), this, false));
}

// Leaves mURL as given, since Resources::Load takes it as a resource path; a write path has no
// effect in this mode.
void WQX_AssetBundlePackage::BeginLoadFromResource() {
  if (engine::Component* parent = mParent.get())
    parent->StartTask(Run(shared_from_this(), this, true));
}

// The flag ends Run's wait loop, and the dropped handlers silence callbacks that still arrive. A
// loader is null until its stage has begun, hence the checks.
void WQX_AssetBundlePackage::Cancel() {
  mIsCancel = true;
  mOnProgressHandler = nullptr;
  mOnCompleteHandler = nullptr;
  mOnErrorHandler = nullptr;
  if (mMainBundleLoader) mMainBundleLoader->Cancel();
  if (mRealBundleLoader) mRealBundleLoader->Cancel();
}

bool WQX_AssetBundlePackage::BundleContains(std::string_view name) const {
  return mRealBundle.get() != nullptr && mRealBundle->Contains(name);
}

void WQX_AssetBundlePackage::Unload(bool unloadAllLoadedObjects) {
  if (engine::AssetBundle* bundle = mRealBundle.get()) bundle->Unload(unloadAllLoadedObjects);
}

// The handlers hold a bare this, which stays valid because Run's keepAlive owns the package while
// it awaits the job.
std::shared_ptr<WQX_AssetBundle> WQX_AssetBundlePackage::MakeStageJob(std::string id,
                                                                      std::vector<uint8_t> bytes) {
  auto progress = [this](const std::string& job, float p) { OnLoadProgress(job, p); };
  auto complete = [this](const std::string& job, engine::AssetBundle* bundle) {
    OnLoadComplete(job, bundle);
  };
  auto error = [this](const std::string& job, const std::string& text) { OnLoadError(job, text); };
  if (mBundleInfo.Security)
    return std::make_shared<WQX_AssetBundle>(std::move(id), std::move(bytes), mDecryptKey, progress,
                                             complete, error);
  return std::make_shared<WQX_AssetBundle>(std::move(id), std::move(bytes), progress, complete,
                                           error);
}

// As a by-value coroutine parameter, keepAlive lives in the coroutine's frame and holds the
// package until the task ends. The lambdas capture the bare pointer, because a shared_ptr in them
// would form a cycle through mMainBundleLoader.
engine::Task WQX_AssetBundlePackage::Run(std::shared_ptr<WQX_AssetBundlePackage> keepAlive,
                                         WQX_AssetBundlePackage* self, bool fromResource) {
  (void)keepAlive;
  WQX_AssetBundlePackage& package = *self;
  auto progress = [self](const std::string& job, float p) { self->OnLoadProgress(job, p); };
  auto complete = [self](const std::string& job, engine::AssetBundle* bundle) {
    self->OnLoadComplete(job, bundle);
  };
  auto error = [self](const std::string& job, const std::string& text) {
    self->OnLoadError(job, text);
  };
  if (fromResource) {
    const auto* text = engine::Resources::Load<engine::TextAsset>(package.mURL);
    std::vector<uint8_t> bytes;
    // A missing resource leaves bytes empty, which the job reports as its own "(2)" error.
    if (text != nullptr) bytes.assign(text->bytes().begin(), text->bytes().end());
    package.mMainBundleLoader =
        std::make_shared<WQX_AssetBundle>("0", std::move(bytes), progress, complete, error);
  } else {
    package.mMainBundleLoader =
        std::make_shared<WQX_AssetBundle>("0", package.mURL, progress, complete, error);
    if (package.mIsWriteFile) package.mMainBundleLoader->WriteToFile(package.mWriteFilePath, false);
  }
  co_await package.mMainBundleLoader->Load();
  while (!package.mIsCancel && !package.mIsFail) {
    if (package.mLoadedMainBundle) {
      package.mRealBundleLoader = package.MakeStageJob("1", std::move(package.mRealBundleData));
      co_await package.mRealBundleLoader->Load();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void WQX_AssetBundlePackage::Fail(const std::string& error) {
  mIsFail = true;
  if (mOnErrorHandler && !mIsCancel) mOnErrorHandler(error);
}

// Id "0" is the carrier's job; the other one, "1", delivers the inner bundle. A job reports a
// missing bundle through OnLoadError, so bundle is not null here.
void WQX_AssetBundlePackage::OnLoadComplete(const std::string& id, engine::AssetBundle* bundle) {
  if (id != "0") {
    mRealBundle = bundle;
    if (mOnCompleteHandler && !mIsCancel) mOnCompleteHandler();
    return;
  }
  // The first bundle is only the carrier: it goes once it has been read, whatever the outcome.
  auto release = [bundle] {
    bundle->Unload(false);
    engine::Destroy(bundle);
  };
  const auto* info = bundle->LoadAsset<engine::TextAsset>(WQ_ASSET_BUNDLE_INFO_NAME);
  if (info == nullptr) {
    // Each failure path releases the carrier before Fail, so the error handler runs with it
    // already gone.
    release();
    Fail("Bundle information is null!");
    return;
  }
  std::optional<AssetBundleInfo> read = WQX_XML::DeserializeObjectFromString<AssetBundleInfo>(
      WQ_ASSET_BUNDLE_INFO_NAME, info->text());
  if (!read) {
    mBundleInfo.Clear();
    release();
    Fail(WQX_XML::GetErrorString());
    return;
  }
  mBundleInfo = std::move(*read);
  if (mBundleInfo.Security) {
    for (AssetInfo& asset : mBundleInfo.mAssetInfos) {
      for (std::string* text : {&asset.AssetName, &asset.AssetType}) {
        std::string plain;
        // On failure plain holds the cipher's error text, which goes to Fail; deciphering into a
        // separate string keeps that text out of the asset's field.
        if (!WQX_Text::DESDecrypt(*text, mDecryptKey, plain)) {
          release();
          Fail(plain);
          return;
        }
        *text = std::move(plain);
      }
    }
  }
  // BundleName is looked up as read: Security covers the asset names, their types and the inner
  // bytes, not this name.
  const auto* real = bundle->LoadAsset<engine::TextAsset>(mBundleInfo.BundleName);
  if (real == nullptr) {
    release();
    Fail("Real Bundle load failed!");
    return;
  }
  // The bytes are copied before release because real comes from the carrier. With Security they
  // are still enciphered; the second job deciphers them.
  mRealBundleData.assign(real->bytes().begin(), real->bytes().end());
  mLoadedMainBundle = true;
  release();
}

void WQX_AssetBundlePackage::OnLoadError(const std::string& id, const std::string& error) {
  (void)id;
  Fail(error);
}

// Half of stage "0" reports 0.25, half of stage "1" reports 0.75.
void WQX_AssetBundlePackage::OnLoadProgress(const std::string& id, float progress) {
  if (!mOnProgressHandler || mIsCancel) return;
  mOnProgressHandler(id == "0" ? progress * 0.5f : 0.5f + progress * 0.5f);
}
