#pragma once
// WQYarrow_ImageLoader: shows one picture in the texture widget (UITexture) on its object, from the
// image cache by tag (downloaded from a URL or read from a save path when not cached), from a
// texture given directly, from a resource, or nothing. While loading, and when nothing can be
// shown, it shows a default image and an optional progress indicator; when the picture arrives it
// sizes the widget, fades the picture in (and the default image out) and tells the caller. A
// cached tag is shown, and the callbacks run, before Setup returns.
//
// Set-ups are ignored while one is in force: callers UnSet first. Disabling keeps the set-up but
// lets go of the picture and of a pending download; enabling shows it again (reloading it when it
// was evicted meanwhile).
//
// Each widget's download is its own: UnSet cancels this widget's load only, never another widget's
// load of the same tag.
//
// Raw mode copies a raw texture record column by column, ASYNC_TIMEVALUE columns per frame, into a
// texture of the record's size (or the pooled texture, as far as both reach).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQX_ImageLoaderCache.h"

class WQYarrow_ImageLoader : public engine::Behaviour {
  ENGINE_COMPONENT(WQYarrow_ImageLoader, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_Loading, m_DefaultImage)

  // The texture pool hooks: hand out a texture into the holder, and take one back from it.
  using delegateTexture = std::function<void(std::unique_ptr<engine::Texture2D>& texture)>;
  using delegateProgress = std::function<void(float progress, const std::string& error)>;
  using delegateLoad = std::function<void(bool complete)>;
  using delegateApply = std::function<void(bool apply)>;

  WQYarrow_ImageLoader() = default;
  // A copy takes the settings of the placed widget, not what it shows.
  WQYarrow_ImageLoader(const WQYarrow_ImageLoader& other);

  // ---- settings ----
  engine::Ref<engine::GameObject> m_Loading;       // progress indicator, active while loading
  engine::Ref<engine::GameObject> m_DefaultImage;  // with a UISprite or, failing that, a UITexture
  std::string m_DefaultImageResourcePath;          // PNG or JPEG bytes used as the default texture
  bool m_Use_WQX_RawData = false;
  float m_ImageAlpha = 1.0f;
  bool m_ValidCheck = false;
  bool m_ValidSizeCheck = false;
  bool m_SmoothedApply = true;
  float m_SmoothApplyTime = 0.2f;
  int32_t ASYNC_TIMEVALUE = 50;

  // ---- set-ups (sizes default to the texture widget's present size) ----
  void Setup() { SetupByTexture(nullptr); }
  void Setup(const std::string& tag, const std::string& url) { Setup(tag, url, std::string()); }
  void Setup(const std::string& tag, const std::string& url, const std::string& savePath);
  void Setup(int32_t width, int32_t height, const std::string& tag, const std::string& url) {
    Setup(width, height, tag, url, std::string());
  }
  void Setup(int32_t width, int32_t height, const std::string& tag, const std::string& url,
             const std::string& savePath) {
    Setup(width, height, tag, url, savePath, nullptr, nullptr);
  }
  // The pool is used only when both hooks are given.
  void Setup(int32_t width, int32_t height, const std::string& tag, const std::string& url,
             const std::string& savePath, delegateTexture retrieveTex, delegateTexture restoreTex);
  // Shows a texture that stays the caller's.
  void SetupByTexture(engine::Texture2D* texture);
  void SetupByTexture(int32_t width, int32_t height, engine::Texture2D* texture);
  // A texture resource, or with isByteImage a bytes resource decoded into a texture.
  void SetupByResource(const std::string& resourcePath, bool isByteimage) {
    SetupByResource(resourcePath, isByteimage, false);
  }
  void SetupByResource(const std::string& resourcePath, bool isByteimage, bool pixelPerfect);
  void SetupByResource(int32_t width, int32_t height, const std::string& resourcePath,
                       bool isByteImage, bool pixelPerfect);
  void NoImage();
  void UnSet();

  // ---- other operations ----
  void SetDimension(int32_t width, int32_t height);
  void SetAlpha(float alpha);
  // Null in the no-image state.
  engine::Texture* GetTexture() const;
  bool Reverse() const { return mReverse; }
  void Reverse(bool value);
  bool MakePixelPerfect() const { return mMakePixelPerfect; }
  void MakePixelPerfect(bool value) { mMakePixelPerfect = value; }
  // Sizes the picture to cover a screen of that size.
  void SetMakeScreenPerfect(float screen_width, float screen_height);
  void UnSetMakeScreenPerfect() { mMakeScreenPerfect = false; }
  bool MakeScreenPerfect() const { return mMakeScreenPerfect; }
  float ScreenPerfectRatio() const { return mScreenPerfectRatio; }
  void CallbackProgress(delegateProgress callback) { mCallbackProgress = std::move(callback); }
  void CallbackLoad(delegateLoad callback) { mCallbackLoad = std::move(callback); }
  void CallbackApply(delegateApply callback) { mCallbackApply = std::move(callback); }
  void EventApplyCallback(EventDelegate callback) { mEventApplyCallback = std::move(callback); }

  ::UITexture* UITexture() const { return mUITexture.get(); }
  const std::string& ImageTag() const { return mImageTag; }
  const std::string& ImageURL() const { return mImageURL; }
  bool IsDownloading() const { return mDownloading; }
  bool IsSetup() const { return mIsSet; }
  int32_t Width() const { return mWidth; }
  int32_t Height() const { return mHeight; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FindWidgets();
  bool Active() const { return gameObject().activeInHierarchy(); }
  void Indicator(bool show);
  void DownloadStart();
  void OnLoad(float progress, bool complete, const std::string& error);
  void CancelDownload();
  void ShowTexture(bool show);
  void ApplyTexture();
  void FadeIn(bool hideDefault);
  void DestroyTexture();
  void DefaultImageActive(bool show);
  void MarkSet(int32_t width, int32_t height);
  void ShowNoImage();
  engine::Task RawCopy(std::shared_ptr<WQX_Texture::TextureRawData> raw);
  engine::Task Smooth(bool hideDefault);

  engine::Ref<::UITexture> mUITexture;
  engine::Ref<UISprite> mDefaultSprite;
  engine::Ref<::UITexture> mDefaultUITexture;
  std::unique_ptr<engine::Texture2D> mDefaultTexture;
  bool mDefaultResourceDontLoad = false;
  std::string mImageTag;
  std::string mImageURL;
  std::string mSaveImagePath;
  WQX_ImageLoaderCache::Item mImageData;
  // The texture shown; mOwnedTexture holds it when it is this widget's own (made, pooled or decoded
  // from a bytes resource), while a direct or texture-resource one stays its owner's.
  engine::Ref<engine::Texture2D> mTexture;
  std::unique_ptr<engine::Texture2D> mOwnedTexture;
  bool mUse_WQX_TexturePool = false;
  bool mIsSet = false;
  bool mDownloading = false;
  bool mDownloadDone = false;
  bool mIsShow = false;
  bool mIsNoImage = false;
  bool mIsDirectImage = false;
  bool mIsResourceImage = false;
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  bool mReverse = false;
  bool mMakePixelPerfect = false;
  bool mMakeScreenPerfect = false;
  engine::Vector2 mMakeScreenPerfectSize;
  float mScreenPerfectRatio = 0.0f;
  delegateTexture mRequestTexture;
  delegateTexture mRestoreTexture;
  delegateProgress mCallbackProgress;
  delegateLoad mCallbackLoad;
  delegateApply mCallbackApply;
  EventDelegate mEventApplyCallback;
  engine::TaskHandle mSmoothTask;
};
