#pragma once
// WQX_AssetBundlePackage: two chained bundle loads. The first bundle (downloaded, read back from
// the file an earlier download wrote, or a text resource) carries the description text asset
// "_WQ_ASSET_INFO_" and the inner bundle as a text asset; the second job makes the inner bundle
// from those bytes, deciphering them first when the description says Security.
//
// The description is the XML serialisation (XmlRecord.h) of AssetBundleInfo:
//   <AssetBundleInfo><BundleName>real</BundleName><BundleVersion>3</BundleVersion>...
//     <mAssetInfos><AssetInfo><AssetName>..</AssetName><AssetType>..</AssetType></AssetInfo></mAssetInfos>
//   </AssetBundleInfo>
// With Security set, the asset names and types are Base64 texts of the data cipher.
//
// Progress runs 0..0.5 over the first stage and 0.5..1 over the second. Failures call the error
// handler once: "Bundle information is null!", the description reader's error, the decipher's
// error, "Real Bundle load failed!" or the stage job's text. After Cancel nothing is reported.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/WQX_AssetBundle.h"
#include "kvl/data/DateTime.h"

class WQX_AssetBundlePackage : public std::enable_shared_from_this<WQX_AssetBundlePackage> {
 public:
  static constexpr std::string_view WQ_ASSET_BUNDLE_INFO_NAME = "_WQ_ASSET_INFO_";

  struct AssetInfo {
    std::string AssetName;
    std::string AssetType;
    static constexpr std::string_view XmlName = "AssetInfo";
    template <class Self, class Fields>
    static void XmlFields(Self& self, Fields& fields) {
      fields("AssetName", self.AssetName);
      fields("AssetType", self.AssetType);
    }
  };
  struct AssetBundleInfo {
    std::string BundleName;  // the text asset holding the inner bundle
    int32_t BundleVersion = 0;
    std::string EngineVersion;
    std::string BuildTarget;
    int32_t AssetsSize = 0;
    KVL::DateTime BuildTime;
    std::string Author;
    std::string AssetInfoName;
    bool Security = false;  // names and inner bundle enciphered
    std::vector<AssetInfo> mAssetInfos;

    // Version and size 0, no name, build time now, no assets.
    void Clear();

    static constexpr std::string_view XmlName = "AssetBundleInfo";
    template <class Self, class Fields>
    static void XmlFields(Self& self, Fields& fields) {
      fields("BundleName", self.BundleName);
      fields("BundleVersion", self.BundleVersion);
      fields("EngineVersion", self.EngineVersion);
      fields("BuildTarget", self.BuildTarget);
      fields("AssetsSize", self.AssetsSize);
      fields("BuildTime", self.BuildTime);
      fields("Author", self.Author);
      fields("AssetInfoName", self.AssetInfoName);
      fields("Security", self.Security);
      fields("mAssetInfos", self.mAssetInfos);
    }
  };

  using delegateProgress = std::function<void(float progress)>;
  using delegateComplete = std::function<void()>;
  using delegateError = std::function<void(const std::string& error)>;

  WQX_AssetBundlePackage(engine::Component& parent, std::string url, delegateComplete onComplete,
                         delegateProgress onProgress, delegateError onError);
  WQX_AssetBundlePackage(engine::Component& parent, std::string url, std::string decryptKey,
                         delegateComplete onComplete, delegateProgress onProgress,
                         delegateError onError);
  ~WQX_AssetBundlePackage();

  // The first stage writes its download to path (an empty path is ignored; the first stage always
  // writes directly, whatever background asks).
  void WriteToFile(std::string path);
  void WriteToFile(std::string path, bool background);
  // Reads an earlier download back when the write file exists ("file://" + path), else downloads.
  void BeginLoad();
  // The first stage from the text resource at the URL's path.
  void BeginLoadFromResource();
  void Cancel();

  bool BundleContains(std::string_view name) const;
  template <class T>
  T* BundleLoad(std::string_view name) const {
    return mRealBundle.get() != nullptr ? mRealBundle->LoadAsset<T>(name) : nullptr;
  }
  void Unload(bool unloadAllLoadedObjects = false);

  const AssetBundleInfo& BundleInfo() const { return mBundleInfo; }
  bool IsFileLoad() const { return mIsFileLoad; }
  bool IsFail() const { return mIsFail; }

 private:
  static engine::Task Run(std::shared_ptr<WQX_AssetBundlePackage> keepAlive,
                          WQX_AssetBundlePackage* self, bool fromResource);
  void OnLoadComplete(const std::string& id, engine::AssetBundle* bundle);
  void OnLoadError(const std::string& id, const std::string& error);
  void OnLoadProgress(const std::string& id, float progress);
  void Fail(const std::string& error);
  std::shared_ptr<WQX_AssetBundle> MakeStageJob(std::string id, std::vector<uint8_t> bytes);

  delegateProgress mOnProgressHandler;
  delegateComplete mOnCompleteHandler;
  delegateError mOnErrorHandler;
  AssetBundleInfo mBundleInfo;
  std::vector<uint8_t> mRealBundleData;
  engine::Ref<engine::AssetBundle> mRealBundle;
  std::shared_ptr<WQX_AssetBundle> mMainBundleLoader;
  std::shared_ptr<WQX_AssetBundle> mRealBundleLoader;
  std::string mURL;
  std::string mDecryptKey;
  bool mIsFileLoad = false;
  engine::Ref<engine::Component> mParent;
  bool mIsFail = false;
  bool mLoadedMainBundle = false;
  bool mIsCancel = false;
  bool mIsWriteFile = false;
  std::string mWriteFilePath;
};
