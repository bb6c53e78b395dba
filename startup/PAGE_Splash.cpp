#include "startup/PAGE_Splash.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include <cmath>
#include "app/GameMain.h"
#include "app/SetResolution.h"
#include "base/AppPropertyInfo.h"
#include "base/AppPropertyInfoManager.h"
#include "base/URLData.h"
#include "engine/app/Application.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "engine/ui/UIEventTrigger.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/WQX_Path.h"
#include "kvl/data/Format.h"
#include "player/SaveMainData.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

PAGE_Splash::PAGE_Splash() {
  mPlayMainMusic = false;
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
}

std::vector<PAGE_Splash::CIMovieData> PAGE_Splash::BuildMovieList(const AppPropertyInfo* property,
                                                                  float& pageFadeTime) {
  std::vector<CIMovieData> list;
  const AppPropertyInfo* source = property;
  if (source == nullptr || !source->SplashProperty)
    source = AppPropertyInfoManager::Instance().DefaultAppProperty();
  if (source == nullptr || !source->SplashProperty || source->SplashProperty->DataList.empty())
    return list;
  pageFadeTime = source->SplashProperty->PageFadeTime;
  for (const AppPropertyInfo::SplashInfo::SplashData& data : source->SplashProperty->DataList) {
    CIMovieData entry;
    entry.m_CITextureBGColor = data.BGColor;
    entry.m_CIMovieSize = data.Vector2Value;
    entry.m_CIFadeTime = data.Vector3Value;
    if (data.IsText) {
      entry.m_IsText = true;
      entry.m_Text = data.Text;
    } else if (!data.SplashName.empty()) {
      entry.m_CIMovieName = data.SplashName;
      entry.m_CIMovieLength = data.MovieLength;
      entry.m_IsImageBundle = data.IsBundle;
      entry.m_CIResourcePath = data.SplashName;
      // A bundle image plays as an image; every other named entry is a video.
      if (data.IsBundle) entry.m_CIMovieName.clear();
    } else {
      continue;
    }
    list.push_back(std::move(entry));
  }
  return list;
}

engine::Task PAGE_Splash::PostInit() {
  m_BG->set_alpha(1.0f);
  m_FadeBlack->set_alpha(1.0f);
  m_SplashText->set_text("");
  mCurrentCIIndex = 0;
  mCIPlayType = eCIPlayType::None;
  mCanCIPlay = false;
  mCIMovieList =
      BuildMovieList(AppPropertyInfoManager::Instance().CurrentAppProperty(), mPageFadeTime);
  if (m_VideoPlayer) SetupVideoPlayer(*m_VideoPlayer);
  co_await engine::NextFrame{};
}

void PAGE_Splash::SetupVideoPlayer(engine::VideoPlayer& player) {
  if (SetResolution* resolution = SetResolution::Instance();
      resolution != nullptr && resolution->m_MainCamera) {
    player.set_renderMode(engine::VideoRenderMode::CameraNearPlane);
    player.set_targetCamera(resolution->m_MainCamera.get());
  }
  const SaveMainData& device = SaveMainData::Instance();
  player.SetDirectAudioMute(0, device.mEffectSoundOff());
  player.SetDirectAudioVolume(0, device.mSoundVolume());
}

namespace {

// Why no file can be saved in the documents folder, empty when one can: a probe file is written
// and removed the way every save writes its files (the folder made when it is missing).
std::string DocumentsWriteError() {
  const std::string probe = WQX_Path::GetDocumentsFilePath(".write-check");
  std::string error;
  auto failures = std::exchange(AtomicFile::OnFailure, nullptr);
  const bool written = AtomicFile::Write(probe, {}, error);
  AtomicFile::OnFailure = std::move(failures);
  if (!written) return error;
  std::error_code ignored;
  std::filesystem::remove(probe, ignored);
  return {};
}

}  // namespace

std::string PAGE_Splash::DocumentsStartFailure() {
  const std::string error = DocumentsWriteError();
  if (error.empty()) return {};
  return KVL::Format("the documents folder {0} cannot be written, so the game cannot start: {1}",
                     WQX_Path::GetDocumentsFilePath(), error);
}

void PAGE_Splash::Begin() {
  PageBase::Begin();
  // Without a folder to save in, every step of the start would fail on its first save and the
  // failure would lead back here: said once, by name, and the application ends.
  sStartFailure = DocumentsStartFailure();
  if (!sStartFailure.empty()) {
    std::string text = sStartFailure;
    text[0] = 'T';
    POPUP_Message::OpenPopup(text, {PopupMessageButton(0, "POPUP_OK", true)},
                             [](int, const ValueArray&) { engine::Application::Quit(); });
    return;
  }
  // Writes that a kill or a crash of an earlier run cut short left their temporary files beside
  // the saves and downloads: they are removed before they pile up.
  for (const std::string& path :
       AtomicFile::RemoveStaleTemporaries(WQX_Path::GetDocumentsFilePath()))
    engine::Log::Info("PAGE_Splash: removed the unfinished write " + path);
  // A return to the splash page from the game leaves no game music behind it.
  SoundPort::Get().StopMainMusic();
  mCIPlayTime = 0.0f;
  mCanCIPlay = true;
  StartTask(Sequence(), "PAGE_Splash.Sequence");
}

void PAGE_Splash::UnInit() {
  if (m_ImageLoader) m_ImageLoader->UnSet();
  PageBase::UnInit();
}

void PAGE_Splash::StartCoverFade(const CIMovieData& entry) {
  tmpAlpha = 0.0f;
  mCoverFrom = 1.0f;
  mCoverTo = 0.0f;
  mCoverTime = 0.0f;
  m_FadeBlack->set_alpha(1.0f);
  m_BG->set_color(entry.m_CITextureBGColor);
}

void PAGE_Splash::NextEntry() {
  ++mCurrentCIIndex;
  mCIPlayType = eCIPlayType::None;
  mCIPlayTime = 0.0f;
  mCheckTime = 0.0f;
}

void PAGE_Splash::AdvancePhase(const CIMovieData& entry) {
  mCIPlayTime += engine::Time::unscaledDeltaTime();
  if (mCIPlayTime < mCheckTime) return;
  mCIPlayTime = 0.0f;
  switch (mCIPlayType) {
    case eCIPlayType::FadeIn:
      mCIPlayType = eCIPlayType::Idle;
      mCheckTime = entry.m_CIFadeTime.y;
      break;
    case eCIPlayType::Idle:
      mCIPlayType = eCIPlayType::FadeOut;
      mCheckTime = entry.m_CIFadeTime.z;
      break;
    case eCIPlayType::FadeOut:
    case eCIPlayType::PlayVideo:
      NextEntry();
      break;
    case eCIPlayType::None:
      break;
  }
}

void PAGE_Splash::ApplyAlpha(const CIMovieData& entry) {
  const float t = mCheckTime > 0.0f ? std::clamp(mCIPlayTime / mCheckTime, 0.0f, 1.0f) : 1.0f;
  switch (mCIPlayType) {
    case eCIPlayType::FadeIn:
      tmpAlpha = std::lerp(0.0f, 1.0f, t);
      break;
    case eCIPlayType::Idle:
      tmpAlpha = 1.0f;
      break;
    case eCIPlayType::FadeOut:
      tmpAlpha = std::lerp(1.0f, 0.0f, t);
      break;
    default:
      return;
  }
  if (entry.m_IsText) {
    m_SplashText->set_alpha(tmpAlpha);
  } else {
    m_ImageLoader->SetAlpha(tmpAlpha);
  }
}

engine::Task PAGE_Splash::Sequence() {
  while (mCurrentCIIndex >= 0 && mCurrentCIIndex < static_cast<int>(mCIMovieList.size())) {
    const CIMovieData entry = mCIMovieList[static_cast<size_t>(mCurrentCIIndex)];
    if (mCIPlayType == eCIPlayType::None) {
      if (entry.m_IsText) {
        m_SplashText->set_spacingY(entry.m_CIMovieSize.y);
        m_SplashText->set_fontSize(static_cast<int>(entry.m_CIMovieSize.x));
        m_SplashText->set_text(entry.m_Text);
        m_SplashText->set_alpha(0.0f);
        StartCoverFade(entry);
        mCIPlayType = eCIPlayType::FadeIn;
        mCheckTime = entry.m_CIFadeTime.x;
      } else if (!entry.m_CIMovieName.empty()) {
        m_FadeBlack->set_alpha(0.0f);
        m_BG->set_alpha(0.0f);
        mCIPlayType = eCIPlayType::PlayVideo;
        m_VideoPlayer->set_url(WQX_Path::GetStreamingAssetsPath(entry.m_CIMovieName));
        m_VideoPlayer->Prepare();
        // A video that never becomes ready is still waited for by its length.
        float waited = 0.0f;
        while (!m_VideoPlayer->isPrepared() && waited < kVideoPrepareSeconds) {
          co_await engine::NextFrame{};
          waited += engine::Time::deltaTime();
        }
        mCheckTime = entry.m_CIMovieLength;
        mCIPlayTime = 0.0f;
        m_VideoPlayer->Play();
      } else {
        StartCoverFade(entry);
        m_ImageLoader->UnSet();
        if (entry.m_IsImageBundle) {
          const URLData::ImageURL image = URLData::GetUIImage(entry.m_CIResourcePath);
          m_ImageLoader->Setup(image.tag, image.url, image.path);
        } else {
          m_ImageLoader->SetupByResource(entry.m_CIResourcePath, false, true);
        }
        co_await engine::NextFrame{};
        mCIPlayType = eCIPlayType::FadeIn;
        mCheckTime = entry.m_CIFadeTime.x;
        mCIPlayTime = 0.0f;
        m_ImageLoader->SetAlpha(0.0f);
      }
    }
    if (mCoverTime >= 0.0f && mCoverFrom != mCoverTo) {
      mCoverTime += engine::Time::unscaledDeltaTime();
      const float t =
          mPageFadeTime > 0.0f ? std::clamp(mCoverTime / mPageFadeTime, 0.0f, 1.0f) : 1.0f;
      m_FadeBlack->set_alpha(std::lerp(mCoverFrom, mCoverTo, t));
      if (t >= 1.0f) mCoverFrom = mCoverTo;
    }
    ApplyAlpha(entry);
    co_await engine::NextFrame{};
    if (mCurrentCIIndex < static_cast<int>(mCIMovieList.size()) &&
        mCIPlayType != eCIPlayType::None) {
      AdvancePhase(entry);
    }
  }
  co_await Finish();
}

void PAGE_Splash::OnBackgroundClicked() {
  if (!mCanCIPlay) return;
  if (mCIPlayType != eCIPlayType::Idle && mCIPlayType != eCIPlayType::FadeOut) return;
  NextEntry();
}

engine::Task PAGE_Splash::Finish() {
  mCanCIPlay = false;
  if (!mCIMovieList.empty()) {
    float time = 0.0f;
    m_FadeBlack->set_alpha(0.0f);
    while (time < mPageFadeTime) {
      co_await engine::NextFrame{};
      time += engine::Time::unscaledDeltaTime();
      m_FadeBlack->set_alpha(
          std::clamp(mPageFadeTime > 0.0f ? time / mPageFadeTime : 1.0f, 0.0f, 1.0f));
    }
  }
  if (GameMain* main = GameMain::Instance(); main != nullptr && !mLoadedTitle) {
    mLoadedTitle = true;
    main->LoadPage("PAGE_Title");
  }
}

void RegisterPAGE_SplashTemplate() {
  engine::TemplateRegistry::Register("Prefabs/PAGE/PAGE_Splash", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    engine::TemplateNode root = b.Root(PAGE_Splash::kPageName).Layer(kUILayer);
    PAGE_Splash& page = root.Add<PAGE_Splash>();
    page.m_PageName = PAGE_Splash::kPageName;
    engine::TemplateNode bg = Child(root, "BG");
    UISprite& background = Widget<UISprite>(bg, 1440, 960, 0);
    Collider(background);
    EventDelegate::Add(bg.Add<UIEventTrigger>().onClick,
                       EventDelegate(&page, "OnBackgroundClicked"));
    page.m_BG = &background;
    engine::TemplateNode image = Child(root, "Image");
    Widget<UITexture>(image, 1024, 576, 1);
    page.m_ImageLoader = &image.Add<WQYarrow_ImageLoader>();
    page.m_SplashText = &Widget<UILabel>(Child(root, "SplashText"), 1200, 600, 2);
    page.m_VideoPlayer = &Child(root, "Video").Add<engine::VideoPlayer>();
    page.m_FadeBlack = &Widget<UISprite>(Child(root, "FadeBlack"), 1440, 960, 10);
  });
}
