// PAGE_Title's presentation: the title settings of the application property, the background of the
// hour, the title effect, the title music and the brand fade that opens the download popup.
#include <memory>
#include <string>
#include <vector>

#include "app/ShellPlatformPort.h"
#include "base/AppPropertyInfo.h"
#include "base/AppPropertyInfoManager.h"
#include "base/GlobalData.h"
#include "base/URLData.h"
#include "data/LocalizeManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/tween/ShortcutExtentionYarrow.h"
#include "engine/tween/Tweens.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WaitEventDelegate.h"
#include "framework/core/WebRequest.h"
#include "framework/media/audio/WQ_Audio.h"
#include "kvl/data/DateTime.h"
#include "player/SaveMainData.h"
#include "startup/PAGE_Title.h"
#include "startup/POPUP_Download.h"
#include "startup/QVRBundleManager.h"
#include "startup/TitleEffectPort.h"

namespace {

bool IsCN() {
  return GlobalData::IsGlobal({eGlobalType::CN});
}

// The current record counts only when it carries title settings; otherwise the default record is
// tried under the same condition. A non-null result therefore has a TitleProperty, which is why
// SetupProperty can dereference it without a check of its own.
const AppPropertyInfo* TitleRecord() {
  const AppPropertyInfoManager& properties = AppPropertyInfoManager::Instance();
  const AppPropertyInfo* property = properties.CurrentAppProperty();
  if (property == nullptr || !property->TitleProperty) property = properties.DefaultAppProperty();
  return property != nullptr && property->TitleProperty ? property : nullptr;
}

// Null for an unset loader as well as for a loader without a texture widget, so a caller has to
// accept null, as Hide does.
UIWidget* Texture(const engine::Ref<WQYarrow_ImageLoader>& loader) {
  return loader ? loader->UITexture() : nullptr;
}

// Hides by alpha and leaves the object active. Alpha 0 is also the value from which PlayBrandFade
// later raises the brand parts to 1.
void Hide(UIWidget* widget) {
  if (widget != nullptr) widget->set_alpha(0.0f);
}

}  // namespace

bool PAGE_Title::SetupProperty(TitleSettings& settings) {
  const AppPropertyInfo* record = TitleRecord();
  if (record == nullptr) {
    settings.mPartNum = IsCN() ? 0 : 3;
    return false;
  }
  const AppPropertyInfo::TitleInfo& title = *record->TitleProperty;
  const auto orDefault = [](const std::string& value, const char* fallback) {
    return value.empty() ? std::string(fallback) : value;
  };
  const std::string day = orDefault(title.BG_IMAGE_DAY, DEFAULT_BG_IMAGE_DAY);
  const std::string night = orDefault(title.BG_IMAGE_NIGHT, DEFAULT_BG_IMAGE_NIGHT);
  // Compared as they will be in force: an empty name stands for the built-in one, so a reload of
  // the same record is no change.
  const bool changed = title.TITLE_EFFECT != settings.mTITLE_EFFECT ||
                       day != settings.mBG_IMAGE_DAY || night != settings.mBG_IMAGE_NIGHT;
  // The fields are overwritten only after `changed` has been worked out, since the comparison
  // needs the old values. A new part number, resource path, effect resource, SHOW_BI_IMAGE or
  // FXBelowUI is taken over here but does not by itself count as a change.
  settings.mPartNum = title.PartNumber;
  settings.mTITLE_EFFECT = title.TITLE_EFFECT;
  settings.mBG_IMAGE_DAY = day;
  settings.mBG_IMAGE_NIGHT = night;
  settings.mBG_RESOURCE_PATH = orDefault(title.BG_RESOURCE_PATH, DEFAULT_BG_RESOURCE_PATH);
  settings.mTITLE_EFFECT_RESOURCE = title.TITLE_EFFECT_RESOURCE;
  settings.mShowBI = title.SHOW_BI_IMAGE;
  settings.mFXBelowUI = title.FXBelowUI;
  return changed;
}

// The result refers into `settings`, so it is good only while that object lives and its names are
// not reassigned.
const std::string& PAGE_Title::BackgroundImageFor(const TitleSettings& settings, int localHour) {
  return localHour >= 6 && localHour <= 17 ? settings.mBG_IMAGE_DAY : settings.mBG_IMAGE_NIGHT;
}

// Both rating marks stand at the same place in the template, so the one of the other build is
// switched off before this build's mark is set up.
void PAGE_Title::RefreshRatingMarks() {
  const bool cn = IsCN();
  UISpriteMulti* used = (cn ? m_GameRatingCN : m_GameRating).get();
  if (UISpriteMulti* other = (cn ? m_GameRating : m_GameRatingCN).get())
    other->gameObject().SetActive(false);
  if (used == nullptr) return;
  used->gameObject().SetActive(true);
  used->set_activeIndex(0);
  const AppPropertyInfoManager& properties = AppPropertyInfoManager::Instance();
  const AppPropertyInfo* record = properties.CurrentAppProperty();
  // The default record steps in only when there is no current one. Unlike in TitleRecord, a
  // current record without title settings still decides the rating.
  if (record == nullptr) record = properties.DefaultAppProperty();
  const int index = record != nullptr ? record->GameRatingIndex : 0;
  if (index == -1) {
    used->gameObject().SetActive(false);
  } else {
    // The index counts into the sprites the template gave this mark: 2 shows mark_rating_15 on the
    // global mark and mark_rating_cn_16 on the CN one. The value -1 was taken out above and hides
    // the mark altogether.
    used->set_activeIndex(index);
  }
}

// Runs over several frames: the background picture first, then the title effect, then the release
// of unused assets. The brand parts are hidden at the very start, so they stay out of sight until
// a brand fade raises them.
engine::Task PAGE_Title::SetupBackground(bool afterPropertyChange) {
  Hide(Texture(m_BIImage));
  Hide(Texture(m_BITitle));
  Hide(m_BI_Part2.get());
  if (m_BGImageLoader) {
    WQYarrow_ImageLoader& loader = *m_BGImageLoader;
    std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
    const URLData::ImageURL image =
        URLData::GetUIImage(BackgroundImageFor(mSettings, KVL::DateTime::Now().Hour()));
    loader.UnSet();
    if (m_Root) {
      // Takes the size of m_Root, 1440 by 960 as the template builds it, as the area the picture
      // has to fit.
      loader.SetMakeScreenPerfect(static_cast<float>(m_Root->width()),
                                  static_cast<float>(m_Root->height()));
    }
    // Before the game's bundles are there (the first start) no picture of the hour exists: the
    // built-in one shows instead.
    engine::Ref<PAGE_Title> self(this);
    loader.CallbackApply([self](bool applied) {
      if (PAGE_Title* alive = self.get(); alive != nullptr && !applied)
        alive->StartTask(alive->UseBuiltInBackground(), "PAGE_Title.BuiltInBackground");
    });
    loader.EventApplyCallback(EventDelegate(wait->GetCallback(), true));
    // Both callbacks are registered before Setup starts the load, so a picture that is applied
    // within the call itself still ends the wait and can still lead to the built-in one.
    loader.Setup(image.tag, image.url, image.path);
    // A page set up out of sight loads its picture when it is shown.
    while (wait->IsWaitting() && loader.gameObject().activeInHierarchy())
      co_await engine::NextFrame{};
    WaitEventDelegate::Release(std::move(wait));
  }
  // The old bundle has to go before LoadTitleEffect, which may overwrite mTitleBundle; the page
  // would then hold no reference through which to unload it.
  if (afterPropertyChange) UnloadTitleBundle();
  co_await LoadTitleEffect();
  co_await engine::Resources::UnloadUnusedAssets();
  // On a first set-up the effect is only loaded here. After a property change effect and fade
  // restart at once, and the fade runs without its completion, so it does not open the download
  // popup a second time.
  if (afterPropertyChange) {
    PlayTitleEffect();
    PlayBrandFade(false);
  }
}

engine::Task PAGE_Title::UseBuiltInBackground() {
  // Out of the loader's apply: it finishes its own step first.
  co_await engine::NextFrame{};
  // During the frame's wait the loader may have gone or may have received a texture after all; a
  // texture that is there is kept.
  if (!m_BGImageLoader || m_BGImageLoader->GetTexture() != nullptr) co_return;
  m_BGImageLoader->UnSet();
  m_BGImageLoader->SetupByResource(mSettings.mBG_RESOURCE_PATH, true);
}

// Tries the effect port by id first and the bundle named by mTITLE_EFFECT_RESOURCE second.
// mLoadedEffect takes the new id only after a success, and PlayTitleEffect and DestroyTitleEffect
// go by that field rather than by the setting.
engine::Task PAGE_Title::LoadTitleEffect() {
  // A copy, because the request loop below can suspend for several frames, during which the
  // settings may be replaced.
  const std::string effect = mSettings.mTITLE_EFFECT;
  if (effect.empty()) co_return;
  UIPanel* panel = (mSettings.mFXBelowUI ? m_UIBelowPanel : m_UIAbovePanel).get();
  // The effect is drawn from the starting queue of the panel chosen by mFXBelowUI. If that panel
  // is not set, a default-constructed UIPanel supplies the number.
  mTitleEffectRenderQueue =
      panel != nullptr ? panel->startingRenderQueue : UIPanel{}.startingRenderQueue;
  TitleEffectPort& effects = TitleEffectPort::Get();
  bool loaded = effects.LoadEffectImmediate(effect, mTitleEffectRenderQueue);
  const std::string name = mSettings.mTITLE_EFFECT_RESOURCE;
  if (!loaded && !name.empty()) {
    // The effect shipped beside the application rather than in the effect bundles; on Android
    // that folder lies inside the package and is read by a file request.
    const std::string path = WQX_Path::GetStreamingAssetsPath(name);
    engine::AssetBundle* bundle = nullptr;
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
      std::unique_ptr<WebRequest> request = WebRequest::Get("file://" + path);
      while (!request->isDone()) {
        request->Poll();
        // Asked again after Poll, so a request that finishes in this poll goes on without losing
        // another frame.
        if (!request->isDone()) co_await engine::NextFrame{};
      }
      if (request->error().empty()) {
        const std::vector<uint8_t>& bytes = request->bytes();
        bundle = engine::AssetBundle::LoadFromMemory(std::string(bytes.begin(), bytes.end()),
                                                     QVRBundleManager::GetAssetBundleCRC(name));
      } else {
        engine::Log::Warning("PAGE_Title: the title effect's bundle " + path + ": " +
                             request->error());
      }
    } else {
      bundle = QVRBundleManager::LoadAssetBundle(path, name, name);
    }
    // Stored before the effect is loaded from it, so UnloadTitleBundle releases the bundle even
    // when the effect turns out not to load.
    mTitleBundle = bundle;
    if (bundle != nullptr)
      loaded = effects.LoadEffectFromBundle(effect, mTitleEffectRenderQueue, bundle);
  }
  if (loaded) mLoadedEffect = effect;
}

void PAGE_Title::PlayTitleEffect() {
  if (!mLoadedEffect.empty())
    TitleEffectPort::Get().PlayEffectAll(mLoadedEffect, m_BIEffectParent.get());
}

void PAGE_Title::DestroyTitleEffect() {
  if (mLoadedEffect.empty()) return;
  TitleEffectPort::Get().DestroyEffect(mLoadedEffect);
  // The emptied id makes a second call, or a later PlayTitleEffect, do nothing.
  mLoadedEffect.clear();
}

void PAGE_Title::UnloadTitleBundle() {
  if (engine::AssetBundle* bundle = mTitleBundle.get()) {
    bundle->Unload(true);
    engine::Destroy(bundle);
  }
  mTitleBundle = {};
}

// Builds the timeline by part number. Part 2 outside CN fades the title for 1.5 s; any other case
// fades the image for 2.0 s with the title beside it. With the 0.5 s delay in front, the
// completion comes after 2.0 s or 2.5 s.
void PAGE_Title::PlayBrandFade(bool withCompletion) {
  engine::Ref<PAGE_Title> self(this);
  const auto completed = [self, withCompletion] {
    if (PAGE_Title* alive = self.get(); alive != nullptr && withCompletion)
      alive->OnBIAnimCompleted();
  };
  // Only what shows a picture fades in (a brand part without one stays hidden); the timeline
  // keeps its length either way.
  const auto shown = [](const engine::Ref<WQYarrow_ImageLoader>& loader) -> UIWidget* {
    return loader && loader->GetTexture() != nullptr ? loader->UITexture() : nullptr;
  };
  UIWidget* image = shown(m_BIImage);
  UIWidget* title = shown(m_BITitle);
  const bool cn = IsCN();
  engine::Sequence& sequence = engine::Tweens::CreateSequence();
  if (!cn && mSettings.mPartNum == 2) {
    // This tween stands outside the sequence and has its own delay: 2.0 s is the sequence's 0.5 s
    // plus the title's 1.5 s, so the part mark appears just as the title is fully in.
    if (m_BI_Part2) ShortcutExtentionYarrow::DOFade(*m_BI_Part2, 1.0f, 0.2f).SetDelay(2.0f);
    if (title != nullptr) {
      sequence.Append(ShortcutExtentionYarrow::DOFade(*title, 1.0f, 1.5f));
    } else {
      sequence.AppendInterval(1.5f);
    }
  } else {
    if (!cn && mSettings.mPartNum > 2) Hide(m_BILine.get());
    if (image != nullptr) {
      sequence.Append(ShortcutExtentionYarrow::DOFade(*image, 1.0f, 2.0f));
    } else {
      sequence.AppendInterval(2.0f);
    }
    // Inserted at 0 rather than appended, so the title runs alongside the image. It ends at 1.5 s,
    // inside the image's 2.0 s, and does not lengthen the sequence.
    if (title != nullptr)
      sequence.Insert(0.0f, ShortcutExtentionYarrow::DOFade(*title, 1.0f, 1.5f));
  }
  sequence.SetDelay(0.5f);
  sequence.SetTarget(this);
  sequence.OnComplete(completed);
}

// Continues the start once the brand is in. The tracking request is not waited for; the popup
// opens right after it. The popup reports back twice: through its first callback to
// OnDownloadFinished and through its second to OnGameInitCallback.
void PAGE_Title::OnBIAnimCompleted() {
  ShellPlatformPort& platform = ShellPlatformPort::Get();
  if (platform.AppTrackingStatus() == 0) platform.RequestAppTracking();
  engine::Ref<PAGE_Title> self(this);
  POPUP_Download::OpenPopup(
      false, 0.01f,
      [self](int, const ValueArray&) {
        if (PAGE_Title* alive = self.get()) alive->OnDownloadFinished();
      },
      [self](int, const ValueArray&) {
        if (PAGE_Title* alive = self.get()) alive->OnGameInitCallback();
      });
}

void PAGE_Title::OnGameInitCallback() {
  // Keeps the time of the last property load, not the present time.
  mAppPropertyLoadTime = AppPropertyInfoManager::Instance().LastLoadTime();
}

// Loads the default language once when the saved one differs from it. A non-empty first-check
// entry means this was already done. When the two languages agree nothing is written, so the check
// stays open for a later start.
void PAGE_Title::FirstRunLanguage() {
  SaveMainData& saved = SaveMainData::Instance();
  const std::string defaultLocalize = GlobalData::g_DefaultLocalize();
  if (saved.mLastLoadedLocalize() == defaultLocalize ||
      !saved.mLastLoadedLocalizeIsFirstCheck().empty()) {
    return;
  }
  // Written before the load, so the switch is used up even when there is no LocalizeManager to
  // carry it out.
  saved.set_mLastLoadedLocalizeIsFirstCheck(defaultLocalize);
  if (LocalizeManager* localize = LocalizeManager::Instance())
    localize->Load(defaultLocalize, saved.mLastLoadedFontName(), false);
}

void PAGE_Title::UnInit() {
  if (m_BIImage) m_BIImage->UnSet();
  if (m_BITitle) m_BITitle->UnSet();
  if (engine::GameObject* music = mTitleBGMObject.get())
    WQ_Audio::StopAudio(music, false, kTitleMusicEndFade);
  mTitleBGMObject = {};
  // The effect goes before the bundle it may have been loaded from.
  DestroyTitleEffect();
  UnloadTitleBundle();
  if (m_BGImageLoader) m_BGImageLoader->UnSet();
  PageBase::UnInit();
}
