/*
 * Takes one widget from set-up to teardown, steered by a few state flags. A tagged picture passes
 * from DownloadStart through the shared cache to OnLoad and on to ShowTexture, which decodes or
 * copies it; ApplyTexture then sizes the widget, starts the fade and runs the callbacks. Direct,
 * resource and empty set-ups mark the load as done and enter at ShowTexture. The cache item taken
 * there is held until OnDisable or UnSet releases it by the same tag, so the tag must outlive the
 * item.
 */
#include "framework/media/image/WQYarrow_ImageLoader.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Mathf.h"
#include "engine/time/Time.h"
#include "framework/core/WQX_Bytes.h"
#include "framework/media/tween/WQX_Easing.h"

using engine::Texture2D;
using Cache = WQX_ImageLoaderCache;

// Members are listed by hand because the owned textures cannot be copied and the running state
// must start empty. A new setting has to be added here too, or copies fall back to its default.
WQYarrow_ImageLoader::WQYarrow_ImageLoader(const WQYarrow_ImageLoader& other)
    : engine::Behaviour(other),
      m_Loading(other.m_Loading),
      m_DefaultImage(other.m_DefaultImage),
      m_DefaultImageResourcePath(other.m_DefaultImageResourcePath),
      m_Use_WQX_RawData(other.m_Use_WQX_RawData),
      m_ImageAlpha(other.m_ImageAlpha),
      m_ValidCheck(other.m_ValidCheck),
      m_ValidSizeCheck(other.m_ValidSizeCheck),
      m_SmoothedApply(other.m_SmoothedApply),
      m_SmoothApplyTime(other.m_SmoothApplyTime),
      ASYNC_TIMEVALUE(other.ASYNC_TIMEVALUE) {}

// ---- life cycle ----

void WQYarrow_ImageLoader::FindWidgets() {
  // Looks up only what is still missing, so the set-ups can call this repeatedly and before Awake
  // has run.
  if (!mUITexture) mUITexture = GetComponent<::UITexture>();
  if (m_DefaultImage && !mDefaultSprite && !mDefaultUITexture) {
    mDefaultSprite = m_DefaultImage->GetComponent<UISprite>();
    if (!mDefaultSprite) mDefaultUITexture = m_DefaultImage->GetComponent<::UITexture>();
  }
}

void WQYarrow_ImageLoader::Awake() {
  FindWidgets();
}

void WQYarrow_ImageLoader::OnEnable() {
  if (!mIsSet) return;
  Indicator(true);
  if (mDownloadDone) {
    ShowTexture(true);
  } else if (!mDownloading) {
    // Reached when the set-up was made while the object was inactive, or when disabling cancelled
    // the load.
    DownloadStart();
  }
}

void WQYarrow_ImageLoader::OnDisable() {
  if (!mIsSet) return;
  // A raw copy may be partway through its columns and has to stop before its texture goes below.
  if (m_Use_WQX_RawData) StopAllTasks();
  // Otherwise ShowTexture would take the picture as still shown and return early on the next
  // enable.
  mIsShow = false;
  CancelDownload();
  if (mImageData) {
    Cache::Instance().ReleaseImageData(mImageTag);
    // Emptied so that a following UnSet does not release the same item twice.
    mImageData = nullptr;
  }
  DestroyTexture();
}

void WQYarrow_ImageLoader::Indicator(bool show) {
  if (m_Loading) m_Loading->SetActive(show);
}

// ---- set-ups ----

void WQYarrow_ImageLoader::MarkSet(int32_t width, int32_t height) {
  mIsSet = true;
  mWidth = width;
  mHeight = height;
  // Invisible until FadeIn raises the alpha. Callers have already checked that the widget exists.
  mUITexture->set_alpha(0.0f);
}

void WQYarrow_ImageLoader::Setup(const std::string& tag, const std::string& url,
                                 const std::string& savePath) {
  FindWidgets();
  if (!mUITexture) return;
  Setup(mUITexture->width(), mUITexture->height(), tag, url, savePath, nullptr, nullptr);
}

void WQYarrow_ImageLoader::Setup(int32_t width, int32_t height, const std::string& tag,
                                 const std::string& url, const std::string& savePath,
                                 delegateTexture retrieveTex, delegateTexture restoreTex) {
  FindWidgets();
  if (mIsSet || !mUITexture) return;
  mUse_WQX_TexturePool = retrieveTex && restoreTex;
  mRequestTexture = std::move(retrieveTex);
  mRestoreTexture = std::move(restoreTex);
  MarkSet(width, height);
  mImageTag = tag;
  mImageURL = url;
  mSaveImagePath = savePath;
  DefaultImageActive(true);
  // A cached tag runs OnLoad inside this call, so the tag, the paths and the hooks are stored
  // before it.
  DownloadStart();
}

void WQYarrow_ImageLoader::SetupByTexture(Texture2D* texture) {
  FindWidgets();
  if (!mUITexture) return;
  SetupByTexture(mUITexture->width(), mUITexture->height(), texture);
}

void WQYarrow_ImageLoader::SetupByTexture(int32_t width, int32_t height, Texture2D* texture) {
  FindWidgets();
  if (mIsSet || !mUITexture) return;
  MarkSet(width, height);
  // Counting as loaded lets ShowTexture go straight to ApplyTexture. A null texture leaves the
  // default image showing.
  mDownloadDone = true;
  mDownloading = false;
  mIsDirectImage = true;
  mTexture = texture;
  ShowTexture(true);
}

void WQYarrow_ImageLoader::SetupByResource(const std::string& resourcePath, bool isByteimage,
                                           bool pixelPerfect) {
  FindWidgets();
  if (!mUITexture) return;
  SetupByResource(mUITexture->width(), mUITexture->height(), resourcePath, isByteimage,
                  pixelPerfect);
}

void WQYarrow_ImageLoader::SetupByResource(int32_t width, int32_t height,
                                           const std::string& resourcePath, bool isByteImage,
                                           bool pixelPerfect) {
  FindWidgets();
  if (mIsSet || !mUITexture) return;
  MarkSet(width, height);
  mDownloadDone = true;
  mDownloading = false;
  mIsResourceImage = true;
  if (isByteImage) {
    // If the resource is missing or does not decode, mTexture stays null and the default image
    // remains.
    if (const auto* asset = engine::Resources::Load<engine::TextAsset>(resourcePath)) {
      mOwnedTexture = WQX_Bytes::ImageLoad(*asset, false);
      // Decoded bytes carry no name: the picture is known by its resource.
      if (mOwnedTexture) mOwnedTexture->set_name(resourcePath);
      mTexture = mOwnedTexture.get();
    }
  } else {
    mTexture = engine::Resources::Load<Texture2D>(resourcePath);
  }
  // Must come before ShowTexture, because ApplyTexture sizes the widget from mWidth and mHeight.
  if (pixelPerfect && mTexture) SetDimension(mTexture->width(), mTexture->height());
  ShowTexture(true);
}

void WQYarrow_ImageLoader::NoImage() {
  FindWidgets();
  if (mIsSet || !mUITexture) return;
  ShowNoImage();
}

// Does not test mIsSet, since DownloadStart comes here with a set-up already in force.
void WQYarrow_ImageLoader::ShowNoImage() {
  mIsSet = true;
  mUITexture->set_alpha(0.0f);
  mDownloadDone = true;
  mDownloading = false;
  mIsNoImage = true;
  ShowTexture(true);
}

void WQYarrow_ImageLoader::UnSet() {
  if (!mIsSet || !mUITexture) return;
  Indicator(false);
  // The widget lets go of the default texture before the next line destroys it.
  if (mDefaultUITexture) mDefaultUITexture->set_mainTexture(nullptr);
  mDefaultTexture.reset();
  // Has to run while mIsDirectImage still tells whose texture this is; the flag is cleared further
  // down.
  DestroyTexture();
  mIsShow = false;
  CancelDownload();
  if (mImageData) {
    Cache::Instance().ReleaseImageData(mImageTag);
    mImageData = nullptr;
  }
  // The cancel and the release above both go by the tag, so it can be cleared only now.
  mImageTag.clear();
  mIsSet = false;
  mDownloadDone = false;
  mIsNoImage = false;
  mIsDirectImage = false;
  mIsResourceImage = false;
  // Callbacks that have not run yet are dropped, not called.
  mCallbackProgress = nullptr;
  mCallbackLoad = nullptr;
  mCallbackApply = nullptr;
  mEventApplyCallback = EventDelegate();
  // Ends a fade or raw copy still under way, so neither can touch the next set-up.
  StopAllTasks();
}

// ---- loading ----

void WQYarrow_ImageLoader::DownloadStart() {
  // While inactive neither flag changes, and OnEnable starts the load later.
  if (!Active()) return;
  mDownloadDone = false;
  // Set before LoadImage, because a cached tag finishes inside that call; setting it afterwards
  // would leave a finished load marked as running.
  mDownloading = true;
  Indicator(true);
  const auto type = m_Use_WQX_RawData ? Cache::ImageType::Image_RAW : Cache::ImageType::Image_Bytes;
  // The callback may arrive after the widget is gone, so it tests this reference before use.
  engine::Ref<WQYarrow_ImageLoader> self = this;
  const bool started = Cache::Instance().LoadImage(
      type, mImageTag, mImageURL, mSaveImagePath,
      [self](float progress, bool complete, const std::string& error) {
        if (self) self->OnLoad(progress, complete, error);
      },
      this);
  if (!started) {
    mDownloading = false;
    ShowNoImage();
  }
}

void WQYarrow_ImageLoader::CancelDownload() {
  // With no load pending there is nothing to withdraw from the cache.
  if (!mDownloading) return;
  mDownloading = false;
  Cache::Instance().LoadImageCancel(mImageTag, this);
}

// Progress 1 with complete is success. Neither complete nor an error is a mere report: 0.4 with no
// error only passes the number on. All else is failure, such as 0.4 with an error text, or
// complete at 0.9.
void WQYarrow_ImageLoader::OnLoad(float progress, bool complete, const std::string& error) {
  bool result = false;
  if (progress >= 1.0f && complete) {
    Indicator(false);
    mDownloadDone = true;
    mDownloading = false;
    if (mCallbackProgress) mCallbackProgress(1.0f, std::string());
    result = true;
  } else if (!complete && error.empty()) {
    if (mCallbackProgress) mCallbackProgress(progress, std::string());
    return;
  } else {
    Indicator(false);
    mDownloadDone = true;
    mDownloading = false;
    mIsNoImage = true;
    if (mCallbackProgress) mCallbackProgress(progress, error);
  }
  // Moved to a local first, so the function stays alive while it runs even if it calls UnSet,
  // which empties the member.
  if (delegateLoad load = std::move(mCallbackLoad)) load(result);
  mCallbackLoad = nullptr;
  mCallbackProgress = nullptr;
  // Failures come here too: mIsNoImage keeps the default image up, and the apply callback still
  // hears false.
  ShowTexture(true);
}

// ---- showing ----

void WQYarrow_ImageLoader::ShowTexture(bool show) {
  if (!show) {
    mIsShow = false;
    DestroyTexture();
    return;
  }
  // Nothing to do when already shown, inactive or not yet loaded; an inactive widget gets here
  // again from OnEnable.
  if (mIsShow || !Active() || !mDownloadDone) return;
  DefaultImageActive(true);
  if (mIsNoImage || mIsDirectImage || mIsResourceImage) {
    ApplyTexture();
    return;
  }
  Cache& cache = Cache::Instance();
  mImageData = cache.GetImageData(mImageTag);
  if (!mImageData) {
    DownloadStart();  // evicted or cleared since it arrived
    return;
  }
  // This shared pointer keeps the record alive over the frames the copy takes, whatever becomes of
  // the cache entry.
  const std::shared_ptr<WQX_Texture::TextureRawData> raw =
      m_Use_WQX_RawData ? mImageData->m_RawData : nullptr;
  if (!mUse_WQX_TexturePool) {
    DestroyTexture();
    // A raw record is copied, not decoded: its texture takes the record's size from the start.
    const int w = raw ? std::max(1, raw->Width()) : 4;
    const int h = raw ? std::max(1, raw->Height()) : 4;
    // For encoded bytes 4 by 4 is only a placeholder, since decoding gives the texture the
    // picture's own size.
    mOwnedTexture = std::make_unique<Texture2D>(w, h, engine::TextureFormat::ARGB32, false);
    mOwnedTexture->set_wrapMode(engine::TextureWrapMode::Clamp);
    mTexture = mOwnedTexture.get();
  } else if (!mTexture) {
    // The hook fills the holder or may leave it null, as a pool that is empty and may not expand
    // would; the default image then stays. A pooled texture already held is reused.
    mRequestTexture(mOwnedTexture);
    mTexture = mOwnedTexture.get();
  }
  if (!mTexture) {
    ApplyTexture();
  } else if (m_Use_WQX_RawData) {
    // The copy calls ApplyTexture itself when its last column is done, so the callbacks may run
    // some frames later.
    StartTask(RawCopy(raw));
  } else if (!WQX_Texture::LoadImageIntoTexture(*mTexture, mImageData->m_bytes,
                                                mImageData->m_IsValidChecked, mWidth, mHeight,
                                                m_ValidCheck, m_ValidSizeCheck)) {
    // A broken picture never stays: the next set-up loads it afresh.
    cache.RemoveImageData(mImageTag);
    // The saved file goes as well, or the next load could read the same bad bytes back.
    cache.DeleteFile(mSaveImagePath);
    // The entry is already removed, so the pointer is dropped and OnDisable and UnSet skip their
    // release.
    mImageData = nullptr;
    DestroyTexture();
    mIsNoImage = true;
    ApplyTexture();
  } else {
    ApplyTexture();
  }
  mIsShow = true;
}

engine::Task WQYarrow_ImageLoader::RawCopy(std::shared_ptr<WQX_Texture::TextureRawData> raw) {
  Indicator(true);
  // At least 1, because the modulo below would otherwise divide by zero.
  const int32_t step = std::max(1, ASYNC_TIMEVALUE);
  if (raw && mTexture) {
    // As far as both the texture and the record reach.
    const int32_t w = std::min<int32_t>(mTexture->width(), static_cast<int32_t>(raw->_r.size()));
    // The width above counts the stored columns, because a cleared record still reports its old
    // width.
    const int32_t h = std::min(mTexture->height(), raw->Height());
    for (int32_t x = 0; x < w; ++x) {
      // A column shorter than the copied height is skipped, as reading it would run past its end.
      if (static_cast<int32_t>(raw->_r[static_cast<size_t>(x)].size()) >= h) {
        for (int32_t y = 0; y < h; ++y) mTexture->SetPixel(x, y, raw->GetPixel(x, y));
      }
      // With a step of 50 the copy pauses after columns 0, 50 and 100, so 120 columns take three
      // pauses.
      if (x % step == 0) {
        co_await engine::NextFrame{};
        // The texture may have been let go during the pause; the copy then ends without applying
        // anything.
        if (!mTexture) co_return;
      }
    }
    mTexture->Apply(false);
  }
  ApplyTexture();
}

void WQYarrow_ImageLoader::ApplyTexture() {
  Indicator(false);
  bool result = false;
  if (!mTexture || mIsNoImage) {
    // The widget itself may be showing the default texture, so it fades in and the default image
    // is not faded out.
    if (mDefaultTexture) FadeIn(false);
  } else {
    if (mMakePixelPerfect) {
      mWidth = mTexture->width();
      mHeight = mTexture->height();
    }
    if (mMakeScreenPerfect) {
      const float W = mMakeScreenPerfectSize.x;
      const float H = mMakeScreenPerfectSize.y;
      const auto w = static_cast<float>(mTexture->width());
      const auto h = static_cast<float>(mTexture->height());
      // Fits the height first and falls back to the width if that leaves a gap. A 100 by 50
      // picture on 200 by 200 gets ratio 4 and becomes 400 by 200. A 100 by 200 picture on 200 by
      // 100 would be only 50 wide at 0.5, so it takes ratio 2 and becomes 200 by 400. This
      // overrides the pixel-perfect size above.
      float r = H / h;
      if (r * w < W) {
        mWidth = engine::Mathf::ToInt(W);
        r = W / w;
        mHeight = engine::Mathf::RoundToInt(r * h);
      } else {
        mWidth = engine::Mathf::RoundToInt(r * w);
        mHeight = engine::Mathf::ToInt(H);
      }
      mScreenPerfectRatio = r;
    }
    mUITexture->SetDimensions(mWidth, mHeight);
    mUITexture->set_mainTexture(mTexture.get());
    DefaultImageActive(false);
    FadeIn(true);
    result = true;
  }
  if (delegateApply apply = std::move(mCallbackApply)) apply(result);
  mCallbackApply = nullptr;
  if (mEventApplyCallback.isValid()) {
    const EventDelegate event = mEventApplyCallback;
    // Cleared before it runs, so an event the handler registers for a later picture is kept.
    mEventApplyCallback = EventDelegate();
    event.Execute();
  }
}

void WQYarrow_ImageLoader::FadeIn(bool hideDefault) {
  // Two fades at once would both write the alpha, so the earlier one is stopped.
  if (mSmoothTask) StopTask(mSmoothTask);
  if (m_SmoothedApply && Active()) {
    mUITexture->set_alpha(0.0f);
    mSmoothTask = StartTask(Smooth(hideDefault));
  } else {
    // Without smoothing, or on an inactive object, the final alpha is set at once.
    mUITexture->set_alpha(m_ImageAlpha);
  }
}

engine::Task WQYarrow_ImageLoader::Smooth(bool hideDefault) {
  // Without a picture the default image is what shows: only the widget fades in, the default stays.
  auto setDefault = [this, hideDefault](float alpha) {
    if (!hideDefault) return;
    if (mDefaultUITexture) {
      mDefaultUITexture->set_alpha(alpha);
    } else if (mDefaultSprite) {
      mDefaultSprite->set_alpha(alpha);
    }
  };
  for (float elapsed = 0.0f; elapsed < m_SmoothApplyTime;) {
    // Time is added before drawing, so the first step already shows something. With 0.2 seconds
    // and frames of 0.05 the ratio runs 0.25, 0.5, 0.75, 1. A duration of zero skips the loop and
    // its division.
    elapsed += engine::Time::deltaTime();
    const float a = WQX_Easing::linear(0.0f, m_ImageAlpha, elapsed / m_SmoothApplyTime);
    mUITexture->set_alpha(a);
    // The default image gets what the picture lacks, so the two alphas add up to m_ImageAlpha.
    setDefault(m_ImageAlpha - a);
    co_await engine::NextFrame{};
  }
  // The last frame may overshoot the duration, so the end values are set exactly here.
  mUITexture->set_alpha(m_ImageAlpha);
  setDefault(0.0f);
}

void WQYarrow_ImageLoader::DestroyTexture() {
  // The widget drops its reference before the texture can be returned or destroyed.
  if (mUITexture) mUITexture->set_mainTexture(nullptr);
  if (mTexture && !mIsDirectImage) {
    if (mUse_WQX_TexturePool && mOwnedTexture) {
      // The hook takes the texture out of the holder; the reset below destroys only what is left
      // in it.
      mRestoreTexture(mOwnedTexture);
    }
  }
  mOwnedTexture.reset();
  // A direct or texture-resource picture has an empty holder, so only the reference to it is
  // dropped.
  mTexture = nullptr;
}

void WQYarrow_ImageLoader::DefaultImageActive(bool show) {
  if (show) {
    if (!mDefaultTexture && !mDefaultResourceDontLoad && !m_DefaultImageResourcePath.empty()) {
      mDefaultTexture = WQX_Bytes::ImageLoad(m_DefaultImageResourcePath, false);
      // Remembers a failed load, so the same path is not tried again each time the default is
      // shown.
      if (!mDefaultTexture) mDefaultResourceDontLoad = true;
    }
    if (mDefaultUITexture) {
      mDefaultUITexture->set_mainTexture(mDefaultTexture.get());
      mDefaultUITexture->set_alpha(m_ImageAlpha);
    } else if (mDefaultSprite) {
      mDefaultSprite->set_alpha(m_ImageAlpha);
    } else if (m_DefaultImage && !m_DefaultImage->activeSelf()) {
      m_DefaultImage->SetActive(true);
    } else {
      // Reached with no default object, or with one that has neither widget and is already active.
      // The picture's own widget then carries the default texture until ApplyTexture replaces it.
      mUITexture->SetDimensions(mWidth, mHeight);
      mUITexture->set_mainTexture(mDefaultTexture.get());
    }
    return;
  }
  // Hidden the way it is shown: a widget by its alpha, an object without one by deactivating it (a
  // deactivated texture widget would never show again).
  if (mDefaultUITexture) {
    mDefaultUITexture->set_alpha(0.0f);
  } else if (mDefaultSprite) {
    mDefaultSprite->set_alpha(0.0f);
  } else if (m_DefaultImage) {
    m_DefaultImage->SetActive(false);
  }
}

// ---- other operations ----

void WQYarrow_ImageLoader::SetDimension(int32_t width, int32_t height) {
  // Stored even without a widget. The pixel-perfect and screen-perfect modes overwrite both values
  // when the next picture is applied.
  mWidth = width;
  mHeight = height;
  FindWidgets();
  if (mUITexture) mUITexture->SetDimensions(width, height);
}

void WQYarrow_ImageLoader::SetAlpha(float alpha) {
  FindWidgets();
  // Leaves m_ImageAlpha alone, so the next fade goes to the configured value again.
  if (mUITexture) mUITexture->set_alpha(alpha);
}

engine::Texture* WQYarrow_ImageLoader::GetTexture() const {
  return mIsNoImage ? nullptr : mTexture.get();
}

void WQYarrow_ImageLoader::Reverse(bool value) {
  if (value == mReverse) return;
  mReverse = value;
  FindWidgets();
  if (mUITexture)
    mUITexture->set_flip(value ? UIBasicSprite::Flip::Horizontally : UIBasicSprite::Flip::Nothing);
}

void WQYarrow_ImageLoader::SetMakeScreenPerfect(float screen_width, float screen_height) {
  // Takes effect when a picture is next applied; one already on show keeps its size. UnSet does
  // not turn this off.
  mMakeScreenPerfect = true;
  mMakeScreenPerfectSize = {screen_width, screen_height};
}
